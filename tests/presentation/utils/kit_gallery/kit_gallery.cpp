/*
 * Builds a single page that shows the widget kit with fixed sample data, and can lay a context
 * menu and a snack bar over a window. The constructor puts an app bar with tabs above a
 * three-column grid, then asks one builder method per section for a content widget and hands it to
 * addSection, which titles it and places it in the grid. The builders compose their samples from
 * the row and column helpers. Widgets are created without a parent and get one when a layout takes
 * them in. The overlays are opened by a separate call on a window of the caller's choice.
 */
#include "kit_gallery.h"

#include "foundation/async/fire_and_forget.h"

#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_check_box_view.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_free_text.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_primary_svg_icon_button.h"
#include "presentation/utils/om_widgets/om_radio_button.h"
#include "presentation/utils/om_widgets/om_segmented_button.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_tile_icon.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_group_colors.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace gallery {

using namespace ui;
using namespace std::chrono_literals;

namespace {

// Shared callback that does nothing. Samples such as "Back" pass it, whereas "Disabled" and "No
// action" leave the callback out, so the two cases can be compared side by side.
const auto nothing = [] {};

// Lays the widgets out from left to right at their own width, centred vertically. The returned box
// becomes their parent, so the caller only has to place the box itself.
QWidget* row(const QList<QWidget*>& widgets, int spacing = 12)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    // The stretch takes up all spare width; without it the widgets would be spread across the row.
    layout->addStretch(1);
    return box;
}

// Vertical counterpart of row. No alignment is given, so a child may fill the whole width, which
// the nested rows and the app bar rely on.
QWidget* column(const QList<QWidget*>& widgets, int spacing = 12)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // Spare height goes below the last widget, so the content stays together at the top.
    layout->addStretch(1);
    return box;
}

OmLabel* text(const QString& value, OmTextExtension style)
{
    auto* label = new OmLabel(value, style);
    return label;
}

// Colour sample of fixed size that paints itself as a rounded square. The colour is set once at
// construction, so nothing ever has to trigger a repaint for a change.
class Swatch : public QWidget
{
public:
    explicit Swatch(QColor color)
        : m_color(color)
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw an outline around the colour.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    QColor m_color;
};

} // namespace

// The grid starts without a parent and is taken over by the page layout in the body. Sections are
// placed by explicit row and column, so a new one needs a free cell.
KitGallery::KitGallery(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("KitGallery"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(barAndTabs());
    m_grid->setContentsMargins(40, 16, 40, 16);
    m_grid->setHorizontalSpacing(40);
    m_grid->setVerticalSpacing(24);
    // The stretch of 1 gives the grid the height that the bar and tabs leave over.
    page->addLayout(m_grid, 1);
    addSection(QStringLiteral("Text buttons"), buttons(), 0, 0);
    addSection(QStringLiteral("Icon buttons"), iconButtons(), 0, 1);
    addSection(QStringLiteral("Text styles"), textStyles(), 0, 2);
    addSection(QStringLiteral("Toggles"), toggles(), 1, 0);
    addSection(QStringLiteral("Choices"), choices(), 1, 1);
    addSection(QStringLiteral("Progress and labels"), progress(), 1, 2);
    // Spans columns 0 and 1, which is why the next section in this row starts at column 2. The
    // information tiles one row further down follow the same pattern.
    addSection(QStringLiteral("Tiles"), tiles(), 2, 0, 2);
    addSection(QStringLiteral("Group colours"), groupColors(), 2, 2);
    addSection(QStringLiteral("Information tiles"), infoTiles(), 3, 0, 2);
    addSection(QStringLiteral("Icons"), icons(), 3, 2);
    // Equal stretch shares spare width evenly among the three columns.
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, 1);
    // Sections occupy rows 0 to 3. The empty row 4 absorbs spare height so that they stay packed
    // at the top; a further row of sections would have to move this stretch down.
    m_grid->setRowStretch(4, 1);
}

// Wraps the content under its title and puts both into one grid cell, or several side by side when
// columnSpan is above 1. Top alignment keeps a short section level with taller neighbours instead
// of stretching it to the row's height, while its width still fills the cell.
void KitGallery::addSection(const QString& title, QWidget* content, int row, int column, int columnSpan)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(text(title, OmTextExtension::sectionTitleText));
    layout->addWidget(content, 1);
    m_grid->addWidget(section, row, column, 1, columnSpan, Qt::AlignTop);
}

QWidget* KitGallery::barAndTabs()
{
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = nothing;
    options.title = QStringLiteral("Widget kit");
    options.subtitle = QStringLiteral("Every component in one place");
    options.trailingText = QStringLiteral("v1.0");
    options.actions = { new OmAppBarActionButton(QStringLiteral("Filter"), AppIcons::filter, nothing),
        new OmAppBarActionButton(QStringLiteral("Add group"), AppIcons::addGroup, nothing) };
    auto* bar = new OmAppBar(options);
    auto* tabs = new OmTabBar;
    tabs->addTab(new OmTab(AppIcons::groups, QStringLiteral("Groups")));
    tabs->addTab(new OmTab(AppIcons::sceneDefault, QStringLiteral("Scenes")));
    tabs->addTab(new OmTab(AppIcons::sensor, QStringLiteral("Inputs"), false, true));
    tabs->addTab(new OmTab(std::nullopt, QStringLiteral("Schedules")));
    // Set after the tabs are added, so that the index has a tab to refer to.
    tabs->setCurrentIndex(1);
    auto* tabRow = new QWidget;
    auto* tabLayout = new QHBoxLayout(tabRow);
    // The side margins equal those of the section grid, so the tabs line up with the sections
    // while the bar above runs the full width.
    tabLayout->setContentsMargins(40, 0, 40, 0);
    tabLayout->addWidget(tabs);
    return column({ bar, tabRow }, 0);
}

// Each row pairs two variants of one button type that differ in label and trailing arguments. The
// flags are positional: "Active" has to spell out false for the third argument in order to reach
// the fourth.
QWidget* KitGallery::buttons()
{
    return column({ row({ new OmFilledButton(QStringLiteral("Confirm"), nothing),
                        new OmFilledButton(QStringLiteral("Saving"), nothing, true) }),
        row({ new OmFilledButton(QStringLiteral("Active"), nothing, false, true),
            new OmFilledButton(QStringLiteral("No action")) }),
        row({ new OmOutlineButton(QStringLiteral("Back"), nothing),
            new OmOutlineButton(QStringLiteral("Disabled")) }),
        row({ new OmTonalButton(QStringLiteral("Assign"), nothing),
            new OmTonalButton(QStringLiteral("Assigning"), nothing, false, true) }) });
}

// Covers the optional parts of the icon buttons: "Unavailable" has an icon but an empty callback,
// and "Label only" has a callback but no icon.
QWidget* KitGallery::iconButtons()
{
    return column(
        { row({ new OmIconButton(AppIcons::threeDotsMenu, nothing, 24, std::nullopt, true),
              new OmIconButton(AppIcons::download, nothing, 20, std::nullopt, true),
              new OmPrimarySvgIconButton(AppIcons::refresh, nothing), new OmFloatingActionButton(nothing) }),
            row({ new OmTextIconButton(QStringLiteral("Add scene"), AppIcons::addScene, nothing) }),
            row({ new OmTextIconButton(QStringLiteral("Unavailable"), AppIcons::notAvailable, {}) }),
            row({ new OmTextIconButton(QStringLiteral("Label only"), std::nullopt, nothing) }) });
}

// The callbacks ignore the value they receive, so operating a sample changes nothing else on the
// page. The last switch gets an empty callback instead, to show that case too.
QWidget* KitGallery::toggles()
{
    return column(
        { row({ new OmToggleSwitch(true, false, [](bool) {}), new OmToggleSwitch(false, false, [](bool) {}),
              new OmToggleSwitch(true, true, [](bool) {}), new OmToggleSwitch(false, false, {}) }),
            row({ new OmCheckBox(true, [](bool) {}), new OmCheckBox(false, [](bool) {}),
                new OmCheckBoxView(CheckBoxState::mixed),
                new OmCheckBoxView(CheckBoxState::checked, CheckBoxShape::circle),
                new OmCheckBoxView(CheckBoxState::unchecked, CheckBoxShape::circle) }),
            row({ new OmRadioButton<int>(1, 1, QStringLiteral("DALI level"), [](int) {}),
                new OmRadioButton<int>(2, 1, QStringLiteral("Percent"), [](int) {}) }) });
}

QWidget* KitGallery::choices()
{
    using Dropdown = OmDropdownButton<int>;
    // The initial value 2 matches the item "First floor", so this sample starts with a choice
    // made.
    auto* dropdown = new Dropdown(
        2, [](int) {},
        Dropdown::Items { { QStringLiteral("Ground floor"), 1 }, { QStringLiteral("First floor"), 2 } },
        QStringLiteral("Choose a floor"), true);
    dropdown->setMinimumWidth(220);
    // Starts without a value, as the counterpart to the dropdown above, with "Choose a room" as
    // its text.
    auto* empty = new Dropdown(
        std::nullopt, [](int) {}, Dropdown::Items { { QStringLiteral("A"), 1 } },
        QStringLiteral("Choose a room"));
    empty->setMinimumWidth(220);
    return column({ new OmSegmentedButton<int>({ { QStringLiteral("2D"), 0 }, { QStringLiteral("List"), 1 } },
                        { 0 }, [](QList<int>) {}),
        dropdown, empty });
}

// One label per text style, in a column set tighter than the default spacing of 12 so that
// neighbouring styles are easy to compare.
QWidget* KitGallery::textStyles()
{
    return column({ text(QStringLiteral("Page header"), OmTextExtension::pageHeaderText),
                      text(QStringLiteral("Dialog title"), OmTextExtension::dialogTitleText),
                      text(QStringLiteral("Sheet header"), OmTextExtension::sheetHeaderText),
                      text(QStringLiteral("Tile title"), OmTextExtension::tileTitleText),
                      text(QStringLiteral("Body text for dialogs and pages"), OmTextExtension::bodyText),
                      text(QStringLiteral("Hint on a tile"), OmTextExtension::tileHintText),
                      text(QStringLiteral("Small caption"), OmTextExtension::smallText) },
        8);
}

QWidget* KitGallery::tiles()
{
    // Puts the marker to the left of a title stacked over its hint. The marker is parented to the
    // inner row, so each call needs a newly created one.
    auto tileContent = [](const QString& title, const QString& hint, QWidget* marker) {
        auto* box = column({ row({ marker,
            column({ text(title, OmTextExtension::tileTitleText), text(hint, OmTextExtension::tileHintText) },
                4) }) });
        return box;
    };
    // The two tiles contrast their markers as well as their flags: this one has an icon and an
    // empty text, the next has no icon and the text "TW".
    auto* plain = new OmTile(tileContent(QStringLiteral("Meeting room"), QStringLiteral("3 lights"),
                                 new OmTileIcon(AppIcons::light, {}, false)),
        false, true);
    auto* selected = new OmTile(tileContent(QStringLiteral("Corridor"), QStringLiteral("Tunable white"),
                                    new OmTileIcon(std::nullopt, QStringLiteral("TW"), true)),
        true, true);
    auto* single = new OmTile(column({ new OmFreeText(QStringLiteral("Kitchen lighting north side"),
                                  OmTextExtension::tileTitleText) }),
        false, false);
    return column({ row({ plain, selected }, 15),
        row({ single, new OmInfoBubble(QStringLiteral("ONLINE"), false),
                new OmInfoBubble(QStringLiteral("OFFLINE"), true),
                new OmInfoBubble(QStringLiteral("3"), false, 0, 11) },
            15) });
}

// Shows the tile in two forms: the first has an icon and leaves out the final flag, the second has
// no icon and sets it. Each receives its own button as the action widget.
QWidget* KitGallery::infoTiles()
{
    auto* columnTile = new OmInfoTile(QStringLiteral("No groups yet"),
        QStringLiteral("Groups bring luminaires together so that they switch and dim as one."),
        AppIcons::groups, new OmFilledButton(QStringLiteral("Create group"), nothing));
    auto* rowTile = new OmInfoTile(QStringLiteral("Filter active"),
        QStringLiteral("Only what belongs to the chosen room is shown."), std::nullopt,
        new OmOutlineButton(QStringLiteral("Reset"), nothing), true);
    return column({ columnTile, rowTile }, 15);
}

QWidget* KitGallery::progress()
{
    auto* loading = new OmLoadingIndicator;
    auto* bar = new OmLinearProgressIndicator(0.6);
    // The object name lets the bar be looked up from outside, for instance with findChild.
    bar->setObjectName(QStringLiteral("UpdateProgressBar"));
    return column(
        { row({ loading, text(QStringLiteral("Loading the configuration"), OmTextExtension::bodyText) }), bar,
            new OmFreeText(QStringLiteral("Emergency lighting staircase west"), OmTextExtension::bodyText) });
}

// Shows every icon from index 0 up to the count, with its name as tooltip. Casting the index to
// AppIcons relies on the enum values running from zero without gaps.
QWidget* KitGallery::icons()
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    constexpr int perRow = 13;
    for (std::size_t i = 0; i < AppIconsPath::count; ++i) {
        auto* icon = new OmAppIcon(AppIcons(i), 22);
        icon->setToolTip(AppIconsPath::name(AppIcons(i)));
        // Fills the grid row by row: with 13 icons to a row, index 12 lands in row 0, column 12,
        // and index 30 in row 2, column 4.
        grid->addWidget(icon, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
    }
    return box;
}

QWidget* KitGallery::groupColors()
{
    QList<QWidget*> swatches;
    for (const QColor& color : OmGroupColors::palette())
        swatches << new Swatch(color);
    // The first six swatches form one row and whatever remains forms the second, so a palette of
    // ten would split into six and four. With six colours or fewer the second row is simply empty.
    return column({ row(swatches.mid(0, 6), 8), row(swatches.mid(6), 8) }, 8);
}

// Opens a context menu and a snack bar over the given window in one call, so both can be seen
// together. The sample entries do nothing when chosen.
void openOverlays(QWidget* window)
{
    // Two titled lists, so the menu shows grouping as well. "Delete" is the one entry whose last
    // flag is false, in contrast to the others.
    const QList<OmContextMenuList> lists
        = { { QStringLiteral("Group"),
                { { QStringLiteral("RenameEntry"), QStringLiteral("Rename"), AppIcons::pencilWrite, nothing,
                      true },
                    { QStringLiteral("DuplicateEntry"), QStringLiteral("Duplicate"), AppIcons::duplicate,
                        nothing, true },
                    { QStringLiteral("DeleteEntry"), QStringLiteral("Delete"), AppIcons::deleteBin, nothing,
                        false } } },
              { QStringLiteral("Controller"),
                  { { QStringLiteral("RestartEntry"), QStringLiteral("Restart"), AppIcons::refresh, nothing,
                      true } } } };
    // Nothing waits for the menu's outcome here, so the snack bar below is requested without the
    // user having to close the menu first.
    foundation::fireAndForget(
        OmContextMenu::right(window, lists, QStringLiteral("Quorvane configuration 1.0.0")));
    OmSnackBar::Options options;
    options.buttonLabel = QStringLiteral("Reload");
    options.buttonCallback = nothing;
    options.key = QStringLiteral("ErrorSnackBar");
    // The long time of 300 seconds keeps the message from vanishing while the page is being looked
    // at.
    OmSnackBar::showSnackBar(window, 300s, QStringLiteral("The configuration was changed by another user."),
        QStringLiteral("Configuration changed"), options);
}

} // namespace gallery
