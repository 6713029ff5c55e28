/*
 * Keeps the dashboard's scene section in step with the scenes, the groups and the structure
 * filter. A new state of any of them runs render, which reads the current scenes and filter afresh
 * and replaces the frame's content with a loading list, a notice or the filtered scenes. readSoon
 * starts the read from a timer, and its pending flag makes render show the loading list until
 * then.
 */
#include "presentation/quorvane_session/dashboard_page/scenes/scene_section.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/scenes/scene_list.h"
#include "presentation/quorvane_session/dashboard_page/widgets/dashboard_item.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_scenes_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_scenes_info_tile.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace ui {

// The parent must not be null: it is dereferenced to look up the holders.
SceneSection::SceneSection(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SceneSection"));
    m_frame = new DashboardItem(
        AppIcons::sceneDefault, ContextExtensions::l10n(this).simple_text_constant_scenes(2));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    const auto scenes = HolderProvider::read<app::GetScenesCubit>(*parent);
    // Comes before the closing render, which then shows the loading list even if the holder
    // already has scenes.
    readSoon();
    m_sceneStates = scenes->stream().listen([this](const app::GetScenesState&) { render(); });
    // The group state itself is not used; its arrival only makes render filter again.
    m_groupStates = HolderProvider::read<app::GetGroupsCubit>(*parent)->stream().listen(
        [this](const app::GetGroupsState&) { render(); });
    m_filterStates = HolderProvider::read<app::StructureFilterCubit>(*parent)->stream().listen(
        [this](const app::StructureFilterState&) { render(); });
    render();
}

void SceneSection::render()
{
    const auto scenes = HolderProvider::read<app::GetScenesCubit>(*this);
    const app::GetScenesState& state = scenes->state();
    // An error hides the whole section, and a later state without one shows it again.
    setVisible(state.status != app::GetScenesStatus::error);
    if (state.status == app::GetScenesStatus::error)
        return;
    if (state.status == app::GetScenesStatus::initial)
        readSoon();
    // Scenes held from before stay hidden until the read has begun: they would show for a turn only.
    if (m_readPending || state.status != app::GetScenesStatus::sceneStatesAvailable) {
        m_frame->setContent(loadingList());
        return;
    }
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    // A missing set counts as empty and so ends in a notice, not in the loading list.
    const auto filtered
        = filter->filterSceneStates(state.sceneStates.value_or(foundation::OrderedSet<app::SceneState>()));
    if (filtered.isEmpty()) {
        if (filter->state().filterActive)
            m_frame->setContent(new NoFilteredScenesInfoTile);
        else
            m_frame->setContent(new NoScenesInfoTile(false));
        return;
    }
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*this);
    // A tap sends a set with just this scene and does not wait for the call to end.
    auto onTap = [management](const domain::LightScene& scene) {
        foundation::fireAndForget(management->triggerScenes(app::SceneManagementCubit::Scenes { scene }),
            QStringLiteral("scene call"));
    };
    m_frame->setContent(new SceneList(QList<app::SceneState>(filtered.begin(), filtered.end()), false,
        state.lastTriggeredScene, onTap, m_frame));
}

// A timer's turn after the one that builds the dashboard: the read's first steps made that turn long. The
// read goes on in turns of posted calls, where its sliced loops count the whole turn; a posted call of its
// own would have run right after the dashboard's, with no timer or input between.
void SceneSection::readSoon()
{
    // exchange sets the flag and returns its former value, so calls made while a read is pending
    // are dropped. In the constructor the first call starts the timer; if the holder is still
    // initial, the closing render calls again, gets true and returns.
    if (std::exchange(m_readPending, true))
        return;
    // With the section as context object, the timer does not fire once the section is destroyed.
    QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, [this] {
        // Cleared before the read starts, because render shows only the loading list while it is
        // set.
        m_readPending = false;
        const auto scenes = HolderProvider::read<app::GetScenesCubit>(*this);
        foundation::fireAndForget(scenes->getAllScenes(), QStringLiteral("scenes"));
    });
}

// One placeholder scene in the loading look, with a tap handler that does nothing.
QWidget* SceneSection::loadingList()
{
    const app::SceneState placeholder { domain::LightScene::createForLoading(
                                            ContextExtensions::l10n(this).simple_text_constant_loading()),
        true };
    return new SceneList(
        { placeholder }, true, std::nullopt, [](const domain::LightScene&) {}, m_frame);
}

} // namespace ui
