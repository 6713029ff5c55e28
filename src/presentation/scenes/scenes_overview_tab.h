#pragma once

#include "application/light_management/scene_management/scene_state.h"
#include "foundation/containers/ordered_set.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class GetScenesCubit;
struct GetScenesState;
class SceneManagementCubit;
class SelectedScenesCubit;
class StructureFilterCubit;
} // namespace app

namespace ui {

class OmGridView;
class OmOverlayRoute;
class OmPageContainer;

// The scenes tab of the scenes overview: the scenes as a grid narrowed by the structure filter; a tap opens
// a scene, a long press selects scenes for the actions sheet (delete, make default, apply).
class ScenesOverviewTab : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    using SceneStates = foundation::OrderedSet<app::SceneState>;
    using Scenes = foundation::OrderedSet<domain::LightScene>;

    explicit ScenesOverviewTab(QWidget* parent = nullptr);
    ~ScenesOverviewTab() override;

    // Opens the create-scene dialog; when the structure filter hides the created scene, a snack bar says so.
    static QCoro::Task<> showCreateSceneDialog(QWidget* context);
    // Whether two of the scenes control the same group.
    static bool hasConflictingScenes(const Scenes& scenes);

    bool isSheetOpen() const { return m_sheet && !m_sheet->isClosing(); }
    OmGridView* grid() const { return m_grid; }

    void pageFocusGained() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void watch();
    void takeSceneList(const app::GetScenesState& state);
    void render();
    QWidget* gridOrEmptyTile();
    QWidget* sceneGrid(const QList<app::SceneState>& states);
    void tapped(const domain::LightScene& scene);
    void toggle(const domain::LightScene& scene);
    void openSheet();
    void closeSheet();
    void endSelectionMode();
    QCoro::Task<> apply();
    QCoro::Task<> setDefault();
    QCoro::Task<> deleteSelection();
    void reportFailureOf(const std::shared_ptr<app::SceneManagementCubit>& management);
    void showConflictNotice();

    std::shared_ptr<app::SelectedScenesCubit> selection() const;
    std::shared_ptr<app::SceneManagementCubit> management() const;
    std::shared_ptr<app::StructureFilterCubit> filter() const;

    SceneStates m_sceneStates;
    bool m_loading = true;
    bool m_watching = false;
    OmPageContainer* m_frame = nullptr;
    QVBoxLayout* m_scrollLayout = nullptr;
    QWidget* m_body = nullptr;
    OmGridView* m_grid = nullptr;
    QPointer<OmOverlayRoute> m_sheet;
};

} // namespace ui
