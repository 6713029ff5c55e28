/*
 * Brings a logged-in session to a group details page and reads back what that page shows. Opening
 * runs in a fixed order: log-in, the inputs tab, a wait for the luminaires, then a push onto the
 * tab's own router. The queries search the widget tree anew at each call and keep no pointers, so
 * they stay usable while sections are rebuilt. selectedIds() and target() need an open page,
 * whereas shownSections(), sectionOf() and inputsStack() answer with an empty list or null without
 * one.
 */
#include "group_details_fixture.h"

#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_lights_cubit.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_group_section.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_light_section.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/tiles/assign_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_light_device_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/group_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"
#include "support/wait_until.h"

#include <QTest>

namespace test {

GroupDetailsFixture::GroupDetailsFixture(double timeScale)
    : ScreenFixture(timeScale)
{
}

void GroupDetailsFixture::TearDown()
{
    settle(400);
    ScreenFixture::TearDown();
}

void GroupDetailsFixture::openInputsTab()
{
    logInToSessionRoot();
    sessionRoot()->tabsRouter().showTab(ui::routes::inputsTab);
    ASSERT_TRUE(waitUntil([this] { return inputsRouter() != nullptr; }));
    // The groups tab has read the luminaires by then, as a user who taps a group tile meets them.
    const auto unassigned = ui::HolderProvider::read<app::GetUnassignedLightsCubit>(*sessionRoot());
    // Only the loaded state ends this wait, so a failed read shows up as a timeout here and not
    // later as a page without luminaires.
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<app::GetLightsLoaded>(unassigned->state()); }));
    settle(1500);
}

void GroupDetailsFixture::openGroupPage(const std::optional<QString>& groupId)
{
    ASSERT_NO_FATAL_FAILURE(openInputsTab());
    const auto groups = ui::HolderProvider::read<app::GetGroupsCubit>(*sessionRoot());
    std::optional<domain::Group> group;
    if (groupId) {
        // The state is read anew at each poll and the match is copied out. A group that holds no
        // luminaires never meets the condition, so this helper cannot open an empty group.
        ASSERT_TRUE(waitUntil([&] {
            for (const domain::Group& held : groups->state().availableGroups()) {
                // Its luminaires are known once its details are read.
                if (held.id() == *groupId && !held.lightIds().isEmpty())
                    group = held;
            }
            return group.has_value();
        }));
    }
    // Without an id `group` is still empty here, which is what makes the page show the unassigned
    // luminaires.
    inputsRouter()->push(ui::PageRouteInfo(
        ui::routes::groupDetails, std::make_shared<const ui::GroupDetailsRouteArgs>(group)));
    // An entry of shownSections() starts with the section's caption, so a first entry that does
    // not start with the loading text means content has arrived. A page without luminaires has no
    // such section and is recognised by its message box.
    ASSERT_TRUE(waitUntil([this] {
        const QStringList shown = shownSections();
        return (!shown.isEmpty() && !shown[0].startsWith(QStringLiteral("is being loaded")))
            || find(QStringLiteral("NoLightsMessageBox"));
    }));
    settle(300);
}

ui::GroupDetailsPage* GroupDetailsFixture::page() const
{
    return find<ui::GroupDetailsPage>(QStringLiteral("GroupDetailsPage"));
}

ui::RouterView* GroupDetailsFixture::inputsRouter() const
{
    for (auto* router : root().findChildren<ui::RouterView*>()) {
        // The bottom of the stack identifies the router, because pages pushed later leave that
        // entry alone. value(0) gives an empty string for a router without pages instead of
        // failing.
        if (router->stackNames().value(0) == ui::routes::inputOverview)
            return router;
    }
    return nullptr;
}

QStringList GroupDetailsFixture::inputsStack() const
{
    const ui::RouterView* router = inputsRouter();
    return router ? router->stackNames() : QStringList();
}

ui::GroupDetailsLightSection* GroupDetailsFixture::sectionOf(ui::DeviceTileType type) const
{
    if (!page())
        return nullptr;
    for (ui::GroupDetailsLightSection* section : page()->sections()) {
        if (section->type() == type && section->isVisible())
            return section;
    }
    return nullptr;
}

QStringList GroupDetailsFixture::shownSections() const
{
    QStringList shown;
    if (!page())
        return shown;
    for (ui::GroupDetailsLightSection* section : page()->sections()) {
        if (!section->isVisible())
            continue;
        QStringList ids;
        for (const domain::Light& light : section->lights())
            ids.append(light.id());
        const auto* caption = section->findChild<ui::OmLabel*>(QStringLiteral("GroupDetailsSectionCaption"));
        shown.append(caption->text() + QStringLiteral(": ") + ids.join(u' '));
    }
    return shown;
}

QStringList GroupDetailsFixture::selectedIds() const
{
    QStringList ids;
    // The ids keep the order of the cubit's selection, so comparisons depend on it: tapping l3 and
    // then dl1 gives "l3", "dl1".
    for (const domain::Light& light :
        ui::HolderProvider::read<app::SelectedLightsCubit>(*page())->selection())
        ids.append(light.id());
    return ids;
}

ui::AssignGroupTile* GroupDetailsFixture::target(const QString& name) const
{
    ui::GroupDetailsGroupSection* section = page()->groupSection();
    // Targets and tiles share one index: a name found at position 2 of targets() belongs to
    // tile(2).
    for (qsizetype index = 0; index < section->targets().size(); ++index) {
        if (section->targets()[index].name.text() == name)
            return section->tile(index);
    }
    return nullptr;
}

QWidget* GroupDetailsFixture::lightTile(const QString& lightId) const
{
    return find(QStringLiteral("GroupDetailsLight_") + lightId);
}

void GroupDetailsFixture::settle(int ms) const
{
    waitOwnTime(std::chrono::milliseconds(ms));
}

QStringList GroupDetailsFixture::requestsWith(qsizetype mark, const QString& part) const
{
    // This is a plain substring match, so a part such as "groups/g1" would also accept
    // "groups/g10".
    return requestsSince(mark).filter(part);
}

} // namespace test
