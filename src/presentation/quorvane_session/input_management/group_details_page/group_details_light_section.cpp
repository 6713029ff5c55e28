/*
 * Shows a fixed set of luminaires, with tiles and a check box redrawn for each selection passed to
 * renderSelection(). Taps and "Select all" go out through the callbacks and change nothing here;
 * the marks follow once the owner calls renderSelection() with the new selection. That call
 * replaces the tiles, works out m_allSelected and lets rebuildCheckBox() bring the box into line.
 */
#include "presentation/quorvane_session/input_management/group_details_page/group_details_light_section.h"

#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/om_light_device_tile.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

GroupDetailsLightSection::GroupDetailsLightSection(DeviceTileType type, const QString& caption, Lights lights,
    bool loading, LightCallback onTapped, SelectAllCallback onSelectAll, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
    , m_lights(std::move(lights))
    , m_loading(loading)
    , m_onTapped(std::move(onTapped))
    , m_onSelectAll(std::move(onSelectAll))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new OmLabel(caption, OmTextExtension::sectionTitleText);
    title->setObjectName(QStringLiteral("GroupDetailsSectionCaption"));
    column->addWidget(title);
    column->addWidget(buildCountRow());
    m_wrap = new WrappedTiles(Insets::xs());
    column->addWidget(m_wrap);
    column->addWidget(VSpace::xxl());
    // Creates the first tiles and the check box, so it must come after the wrap and the count row
    // exist.
    renderSelection({});
}

QWidget* GroupDetailsLightSection::buildCountRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // While loading, the set holds a placeholder that must not be counted.
    auto* count = new OmLabel(QString::number(m_loading ? 0 : m_lights.size()), OmTextExtension::bodyText);
    count->setObjectName(QStringLiteral("GroupDetailsSectionCount"));
    layout->addWidget(count);
    layout->addStretch(1);
    auto* selectAllButton = new OmTextIconButton(
        ContextExtensions::l10n(this).group_details_page_select_all(), std::nullopt, [this] { selectAll(); });
    selectAllButton->setObjectName(QStringLiteral("GroupDetailsSelectAllButton"));
    layout->addWidget(selectAllButton);
    // Keeps the check box's place in the row, so the box can be replaced without touching its
    // neighbours.
    m_checkBoxHolder = new QWidget;
    auto* holderLayout = new QHBoxLayout(m_checkBoxHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_checkBoxHolder);
    return row;
}

void GroupDetailsLightSection::renderSelection(const Lights& selection)
{
    m_selection = selection;
    // Compares ids only, so a luminaire still counts as selected when its other data differ
    // between the two sets.
    const auto isSelected = [this](const domain::Light& light) {
        return std::ranges::any_of(
            m_selection, [&light](const domain::Light& chosen) { return chosen.id() == light.id(); });
    };
    // The empty check is needed because all_of is true for an empty set. Luminaires selected
    // elsewhere do no harm: with three shown and those three plus another selected, the result is
    // true.
    m_allSelected = !m_loading && !m_lights.isEmpty() && std::ranges::all_of(m_lights, isSelected);
    QList<QWidget*> next;
    QList<OmLightDeviceTile*> tiles;
    for (const domain::Light& light : m_lights) {
        // The handler captures its own copy of the luminaire, as the loop variable is gone by the
        // time of a tap.
        auto* tile = new OmLightDeviceTile(isSelected(light), m_loading, m_type, [this, light] {
            if (!m_loading)
                m_onTapped(light);
        });
        tile->setObjectName(QStringLiteral("GroupDetailsLight_") + light.id());
        next.append(tile);
        tiles.append(tile);
    }
    m_wrap->setTiles(next);
    // The old tiles may be running the tap that led here.
    for (OmLightDeviceTile* old : std::as_const(m_tiles))
        old->deleteLater();
    // Overwritten only now, because the loop above still needs the previous tiles.
    m_tiles = tiles;
    rebuildCheckBox();
}

// Compares with the state of the box itself, not with the last render, so a box that a click has
// turned without the selection following is replaced too.
void GroupDetailsLightSection::rebuildCheckBox()
{
    if (m_checkBox && m_checkBox->isChecked() == m_allSelected)
        return;
    // The box's new value is ignored; selectAll() decides from m_allSelected, just as for the text
    // button.
    auto* next = new OmCheckBox(m_allSelected, [this](bool) { selectAll(); });
    next->setObjectName(QStringLiteral("GroupDetailsSelectAllCheckBox"));
    m_checkBoxHolder->layout()->addWidget(next);
    if (m_checkBox) {
        // Hidden at once, since deleteLater() waits for the event loop and both boxes would stand
        // side by side until then.
        m_checkBox->hide();
        m_checkBox->deleteLater();
    }
    m_checkBox = next;
}

// A partial selection is completed first: with 2 of 5 selected it asks for true, with 5 of 5 for
// false.
void GroupDetailsLightSection::selectAll()
{
    if (!m_loading)
        m_onSelectAll(!m_allSelected);
}

} // namespace ui
