/*
 * Shows the lights of one group, or those without a group, as selectable sections above the list
 * of groups. The first focus builds the widgets, starts the read and then subscribes. Light states
 * are copied into the shared selection and, like filter changes, lead to a fresh render from the
 * reader's current state. Taps change only the selection, whose published changes start or stop
 * identification and repaint the sections. Group updates refresh the title or close the page.
 * Closing goes through one guarded method, so several triggers pop the router once.
 */
#include "presentation/quorvane_session/input_management/group_details_page/group_details_page.h"

#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/group_management/get_group_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_lights_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/show_delete_group_dialog.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_group_section.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_light_section.h"
#include "presentation/quorvane_session/input_management/group_details_page/lights_as_devices.h"
#include "presentation/quorvane_session/input_management/group_details_page/rename_group_dialog.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/autoplay/om_autoplay_buttons.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QEvent>

#include <QVBoxLayout>
#include <cmath>

namespace ui {
namespace {

// Returns the holder as its base type, so that build() can choose between two holder types in one
// conditional expression and keep the result in m_reader.
template <typename Holder> std::shared_ptr<app::GetLightsCubit> readerOf(QWidget& page)
{
    return HolderProvider::read<Holder>(page);
}

// Emergency lights count here although renderLights() has no section for them. A group that holds
// nothing else is therefore not treated as empty.
bool anyLightAt(const app::GetLightsLoaded& lights)
{
    return !lights.tunableWhiteLights.isEmpty() || !lights.dimmableLights.isEmpty()
        || !lights.onOffLights.isEmpty() || !lights.emergencyLights.isEmpty();
}

} // namespace

// m_withGroup reads the member m_group, which is declared before it and so is already filled. It
// stays fixed for the life of the page, and load() depends on that when it casts the reader.
GroupDetailsPage::GroupDetailsPage(
    std::optional<domain::Group> group, foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_withGroup(m_group.has_value())
    , m_selection(registry.get<app::SelectedLightsCubit>())
{
    setObjectName(QStringLiteral("GroupDetailsPage"));
    // Provided on the page itself, so that the watch in build() and the widgets below the page
    // find the same selection that the page changes.
    HolderProvider::provide(*this, m_selection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

GroupDetailsPage::~GroupDetailsPage()
{
    // m_identify stays null until build() has run, so a page that never gained focus has nothing
    // to stop. The empty first argument selects nothing and the second names the whole selection
    // as deselected, the same argument order as in selectionChanged().
    if (m_identify && m_selection->hasSelection())
        foundation::fireAndForget(
            m_identify->identifyLogicalDevices({}, lightsAsDevices(m_selection->selection())),
            QStringLiteral("group details left"));
}

// The list is refilled on each render, so a caller should fetch it again after a change of lights
// or filter instead of keeping the pointers.
QList<GroupDetailsLightSection*> GroupDetailsPage::sections() const
{
    return m_sections;
}

void GroupDetailsPage::pageFocusGained()
{
    // The session's holders are reached through the window, so the page is built once it stands in it.
    if (!m_built) {
        // build() starts the first read itself, so the retry below is left to later focus gains.
        build();
        return;
    }
    // Lists whose read failed are read again when the user comes back to the page.
    if (readFailed(m_reader->state()))
        load();
    readAgainIfFailed(
        m_groups, &app::GetGroupsCubit::getAllGroups, QStringLiteral("groups of the group details"));
}

// Losing focus leaves the selection and its identification as they are; the destructor ends the
// identification.
void GroupDetailsPage::pageFocusLost() { }

void GroupDetailsPage::build()
{
    // Set first, so that another focus gain takes the retry path and does not add a second set of
    // widgets and subscriptions.
    m_built = true;
    // This choice must match the casts in load(), which go by the same flag.
    m_reader = m_withGroup ? readerOf<app::GetGroupLightsCubit>(*this)
                           : readerOf<app::GetUnassignedLightsCubit>(*this);
    m_groups = HolderProvider::read<app::GetGroupsCubit>(*this);
    m_filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    m_identify = HolderProvider::read<app::IdentifyDevicesCubit>(*this);
    OmPageContainer::Options options;
    // Title, group section and autoplay buttons must exist before the subscriptions below, because
    // their handlers use these pointers without a null check.
    options.appBar = qobject_cast<OmAppBar*>(buildAppBar());
    options.body = buildBody();
    options.scaffoldKey = QStringLiteral("GroupDetailsContainer");
    layout()->addWidget(new OmPageContainer(std::move(options)));
    load();
    // Subscribed through the stream because the concrete reader type is known only at run time,
    // while HolderProvider::watch takes it as a template argument.
    new detail::WatchingSubscription(
        *this, m_reader->stream().listen([this](const app::GetLightsState& state) { lightsChanged(state); }));
    HolderProvider::watch<app::GetGroupsCubit>(
        *this, [this](const app::GetGroupsState& state) { followGroups(state); });
    // A filter change needs no new read: render() filters the lights the reader already holds.
    HolderProvider::watch<app::StructureFilterCubit>(*this, [this](const auto&) { render(); });
    HolderProvider::watch<app::SelectedLightsCubit>(
        *this, [this](const app::SelectionState<domain::Light>& state) { selectionChanged(state); });
}

void GroupDetailsPage::load()
{
    // The static casts are unchecked and rely on build() having picked the reader by m_withGroup.
    // With a group, m_group is set as well, since it is only ever replaced by a row that has one.
    if (m_withGroup)
        foundation::fireAndForget(
            std::static_pointer_cast<app::GetGroupLightsCubit>(m_reader)->loadGroupLights(m_group->id()),
            QStringLiteral("lights of the group"));
    else
        foundation::fireAndForget(
            std::static_pointer_cast<app::GetUnassignedLightsCubit>(m_reader)->loadUnassignedLights(),
            QStringLiteral("unassigned lights"));
}

QWidget* GroupDetailsPage::buildAppBar()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    // Kept in a member so that followGroups() can change the text after a rename without
    // rebuilding the bar.
    m_title = new OmAppBarTitle(
        m_group ? m_group->name().text() : texts.group_overview_page_unassigned_information_main_text(),
        QString());
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] { leave(); };
    options.titleWidget = m_title;
    // Settings offer renaming and deleting, which have no target on the page for unassigned
    // lights.
    if (m_withGroup)
        options.actions.append(
            new OmAppBarActionButton(QString(), AppIcons::cog, [this] { openSettings(); }));
    options.actions.append(new OmFilterButton(false, false));
    auto* appBar = new OmAppBar(std::move(options));
    appBar->setObjectName(QStringLiteral("GroupDetailAppBar"));
    return appBar;
}

QWidget* GroupDetailsPage::buildBody()
{
    // Its parts find the session holders through the page.
    m_bodyArea = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_bodyArea);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    m_top = new QWidget;
    m_bodyLayout->addWidget(m_top, 1);
    m_divider = new OmDivider;
    m_bodyLayout->addWidget(m_divider);
    m_groupSection = new GroupDetailsGroupSection(m_group, m_reader, m_bodyArea);
    // Both parts have stretch 1 and share the height evenly. When showTop() hides the group
    // section, the layout gives its space to the upper part.
    m_bodyLayout->addWidget(m_groupSection, 1);
    // The buttons are a child of the body but not in its layout, so they float above the content
    // and need placeAutoplay() for their geometry. Their callbacks act only on m_selection; the
    // active look is set in selectionChanged() and renderAutoplay().
    m_autoplay = new OmAutoplayButtons(
        false, [this] { m_selection->setAutoplay(true); },
        [this] { m_selection->autoplayUpdateIndex(app::AutoplayUpdateIndex::prev); },
        [this] { m_selection->clearSelection(); },
        [this] { m_selection->autoplayUpdateIndex(app::AutoplayUpdateIndex::next); }, m_bodyArea);
    m_autoplay->hide();
    m_bodyArea->installEventFilter(this);
    return m_bodyArea;
}

bool GroupDetailsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The layout does not manage the buttons, so without this they would keep their old place when
    // the body changes size. The event is passed on, not consumed.
    if (watched == m_bodyArea && event->type() == QEvent::Resize)
        placeAutoplay();
    return QWidget::eventFilter(watched, event);
}

// The area of the buttons in either state, with their own distance to the corner.
void GroupDetailsPage::placeAutoplay()
{
    const int inset = int(std::lround(Insets::xl()));
    const QSize size(
        OmAutoplayButtons::autoPlayAssemblyWidth + inset, OmAutoplayButtons::autoPlayBtnSize + inset);
    // Anchors the area to the bottom right corner. In a body 800 wide, an area 200 wide starts at
    // x = 600. The inset is part of the area, which leaves room for the distance to the corner.
    m_autoplay->setGeometry(m_bodyArea->width() - size.width(), m_bodyArea->height() - size.height(),
        size.width(), size.height());
    // Content swapped in later may be stacked above the buttons, so they are brought to the front
    // again.
    m_autoplay->raise();
}

void GroupDetailsPage::followGroups(const app::GetGroupsState& state)
{
    // Only a state with an available list can show that the group is missing; a state without one
    // must not close the page. Once the page is leaving, further updates are ignored.
    if (!m_withGroup || state.status != app::GetGroupsStatus::groupStatesAvailable || m_leaving)
        return;
    for (const app::GroupState& row : state.groupStates) {
        // Matched by id, because the name may be what changed. Rows without a group are skipped.
        if (row.group && row.group->id() == m_group->id()) {
            // Storing the new value also keeps openSettings() up to date, which hands a copy of
            // m_group to the rename and delete dialogs.
            m_group = row.group;
            m_title->titleLabel()->setText(m_group->name().text());
            m_groupSection->setGroup(m_group);
            return;
        }
    }
    // The group is gone, here or elsewhere.
    foundation::fireAndForget(m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("group gone"));
    leave();
}

void GroupDetailsPage::lightsChanged(const app::GetLightsState& state)
{
    if (const auto* loaded = std::get_if<app::GetLightsLoaded>(&state)) {
        // The selection is updated before render(), because new sections take their marks from it.
        m_selection->updateLights(
            loaded->tunableWhiteLights, loaded->dimmableLights, loaded->onOffLights, loaded->emergencyLights);
        m_selection->lightAssignedSuccessful();
        if (!m_withGroup && !anyLightAt(*loaded)) {
            // The last unassigned light is gone. The page closes itself only while it is on top
            // under its own route, since pop() would otherwise remove whatever lies above it, such
            // as an open menu or dialog.
            const RouterView* router = RouterView::around(*this);
            if (router && router->topPage() == this
                && router->stackNames().value(router->stackNames().size() - 1) == routes::groupDetails)
                leave();
        }
    }
    render();
}

void GroupDetailsPage::selectionChanged(const app::SelectionState<domain::Light>& state)
{
    // Only this state carries the differences needed for identification. Other selection states
    // just refresh the marks and the autoplay look below.
    if (const auto* changed = std::get_if<app::SelectionChanged<domain::Light>>(&state))
        foundation::fireAndForget(m_identify->identifyLogicalDevices(lightsAsDevices(changed->selection),
                                      lightsAsDevices(changed->deselected)),
            QStringLiteral("identifying the selected luminaires"));
    for (GroupDetailsLightSection* shown : std::as_const(m_sections))
        shown->renderSelection(m_selection->selection());
    m_autoplay->setActive(m_selection->autoplayActive());
}

void GroupDetailsPage::render()
{
    // The shown sections go with the content they stand in; an information tile has none.
    m_sections.clear();
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    const auto* loaded = std::get_if<app::GetLightsLoaded>(&m_reader->state());
    if (!loaded) {
        app::GetLightsLoaded placeholder;
        placeholder.tunableWhiteLights.insert(
            domain::Light::createForLoading(texts.simple_text_constant_loading()));
        renderLights(placeholder, true);
        return;
    }
    // Tests the unfiltered lights, so a group whose lights are all hidden by the filter gets the
    // filter message below and not the one for an empty group.
    if (m_withGroup && !anyLightAt(*loaded)) {
        auto* button = new OmOutlineButton(texts.group_details_page_no_devices_button(), [this] { leave(); });
        button->setObjectName(QStringLiteral("NoLightsMessageBoxButton"));
        auto* tile = new OmInfoTile(texts.group_details_page_no_devices_title(),
            texts.group_details_page_no_devices_text(), AppIcons::groups, button);
        tile->setObjectName(QStringLiteral("NoLightsMessageBox"));
        showTop(tile, false);
        renderAutoplay(false);
        return;
    }
    // Filters a copy for display only; the selection was updated with the full lists in
    // lightsChanged().
    const app::GetLightsLoaded shown = m_filter->filterLightsState(*loaded);
    if (!anyLightAt(shown)) {
        auto* tile = new OmInfoTile(texts.structure_filter_no_lights_available_title(),
            texts.structure_filter_no_lights_available_text());
        tile->setObjectName(QStringLiteral("NoFilteredLightsTile"));
        showTop(tile, false);
        renderAutoplay(false);
        return;
    }
    renderLights(shown, false);
}

void GroupDetailsPage::renderLights(const app::GetLightsLoaded& shown, bool loading)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    m_sections.clear();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(int(Insets::lg()), int(Insets::lg()), int(Insets::lg()), 0);
    column->setSpacing(0);
    if (loading) {
        m_sections.append(section(DeviceTileType::activelight, texts.simple_text_constant_loading(),
            shown.tunableWhiteLights, true));
    } else {
        // The pointers refer into shown and are used only during this call. Captions are paired
        // with the parts by index, so both arrays must keep the same order.
        const std::pair<DeviceTileType, const Lights*> parts[] = {
            { DeviceTileType::activelight, &shown.tunableWhiteLights },
            { DeviceTileType::dimmablelight, &shown.dimmableLights },
            { DeviceTileType::onofflight, &shown.onOffLights },
        };
        const QString captions[] = { texts.group_details_page_wwcw_light(),
            texts.group_details_page_dimmable_light(), texts.group_details_page_onoff_light() };
        for (int index = 0; index < 3; ++index) {
            // Empty kinds get no heading. With 2 tunable white, 0 dimmable and 1 on/off light, the
            // sections for index 0 and 2 are added.
            if (!parts[index].second->isEmpty())
                m_sections.append(section(parts[index].first, captions[index], *parts[index].second, false));
        }
    }
    for (GroupDetailsLightSection* part : std::as_const(m_sections))
        column->addWidget(part);
    column->addStretch(1);
    showTop(new OmPlainScrollArea(list), true);
    // Emergency lights alone pass the checks in render() but produce no section, so the autoplay
    // buttons stay hidden then too.
    renderAutoplay(!loading && !m_sections.isEmpty());
}

GroupDetailsLightSection* GroupDetailsPage::section(
    DeviceTileType type, const QString& caption, const Lights& lights, bool loading)
{
    auto* part = new GroupDetailsLightSection(
        type, caption, lights, loading,
        [this](const domain::Light& light) { m_selection->toggleSelection(light); },
        [this, lights](bool select) {
            if (select)
                m_selection->select(lights);
            else
                m_selection->deselect(lights);
        });
    // A rebuilt section starts without marks; selectionChanged() would add them only at the next
    // change.
    part->renderSelection(m_selection->selection());
    return part;
}

void GroupDetailsPage::showTop(QWidget* content, bool withGroupSection)
{
    // Information tiles take the whole body, while a list of lights shares it with the groups they
    // can be moved to.
    swapWidget(*m_bodyLayout, m_top, content);
    m_divider->setVisible(withGroupSection);
    m_groupSection->setVisible(withGroupSection);
}

void GroupDetailsPage::renderAutoplay(bool anyShown)
{
    // The active state is set again even when the buttons are hidden, so they are right when a
    // later render shows them.
    m_autoplay->setVisible(anyShown && !OmResponsive::isPhone(this));
    m_autoplay->setActive(m_selection->autoplayActive());
}

void GroupDetailsPage::openSettings()
{
    if (!m_group)
        return;
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    // An entry can run after the page has been destroyed, so the callbacks hold a guarded pointer
    // and their own copy of the group.
    const QPointer self(this);
    const domain::Group group = *m_group;
    QList<OmContextMenuEntryInformation> entries {
        { QStringLiteral("RenameGroupButton"), texts.simple_text_constant_rename(), AppIcons::pencilWrite,
            [self, group] {
                if (self)
                    foundation::fireAndForget(
                        RenameGroupDialog::show(self, group), QStringLiteral("rename group"));
            } },
        { QStringLiteral("OmDialogConfirm"), texts.simple_text_constant_delete(), AppIcons::deleteBin,
            [self, group] {
                if (self)
                    foundation::fireAndForget(deleteGroup(self, group), QStringLiteral("delete group"));
            } },
    };
    foundation::fireAndForget(
        OmContextMenu::right(this, { { texts.simple_text_constant_settings(), entries } }));
}

QCoro::Task<> GroupDetailsPage::deleteGroup(QPointer<GroupDetailsPage> self, domain::Group group)
{
    // Closes the settings menu before the question appears. The page is not closed here:
    // followGroups() does that once the group is missing from the list, so a cancelled deletion
    // leaves it open.
    ContextExtensions::pop(self);
    auto asking = showDeleteGroupDialog(self, { group });
    co_await std::move(asking);
}

void GroupDetailsPage::leave()
{
    if (m_leaving)
        return;
    RouterView* router = RouterView::around(*this);
    if (!router)
        return;
    // Set only when a router exists, so a call without one can be repeated later. It is set before
    // pop(), so that an update arriving meanwhile cannot pop the page below as well.
    m_leaving = true;
    router->pop();
}

} // namespace ui
