#pragma once

#include "application/light_management/group_management/group_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"
#include "presentation/utils/routes/page_focus.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
struct GetGroupsState;
struct GetScenesState;
class SceneConfigurationCubit;
class SelectedGroupsCubit;
} // namespace app

namespace ui {

class OmAppBarTitle;
class OmGridView;
class OmPageContainer;

// One scene: the groups it controls, each with what the scene sets for it. Groups are chosen in a side
// sheet, configured one by one or together after a long press, and the scene is renamed, re-iconed,
// deleted or applied from its menu.
class SceneDetailsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    explicit SceneDetailsPage(domain::LightScene scene, QWidget* parent = nullptr);

    const domain::LightScene& scene() const { return m_scene; }
    bool isSheetOpen() const { return m_sheetOpen; }
    bool isSelectionMode() const { return m_selectionMode; }
    OmGridView* grid() const { return m_grid; }

    // The open menu's entries, as the settings button shows them.
    QCoro::Task<> openMenu();
    QCoro::Task<> toggleGroupSheet();

    void pageFocusGained() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* body();
    void watch();
    void takeGroups(const app::GetGroupsState& state);
    void takeScenes(const app::GetScenesState& state);
    void render();
    QWidget* groupsOrMessage();
    QWidget* groupGrid(const QList<domain::Group>& groups);
    QWidget* noGroupsMessage();
    void tapped(const domain::Group& group);
    void toggle(const domain::Group& group);
    void configure(const Groups& groups);
    void openSheet();
    void closeSheet();
    void endSelectionMode();
    QCoro::Task<> openGroupSheet();
    QCoro::Task<> rename();
    QCoro::Task<> changeIcon();
    QCoro::Task<> deleteScene();
    QCoro::Task<> apply();
    Groups sceneGroups() const;

    std::shared_ptr<app::SelectedGroupsCubit> selection() const;
    std::shared_ptr<app::SceneConfigurationCubit> configuration() const;

    domain::LightScene m_scene;
    // The rows of the last group list read, shared with the holder's state: a large installation has
    // hundreds of groups, and the page shows a scene's few.
    QList<app::GroupState> m_groupRows;
    bool m_groupsLoading = true;
    bool m_scenesLoading = true;
    bool m_groupsFailed = false;
    bool m_selectionMode = false;
    bool m_sheetOpen = false;
    bool m_watching = false;
    OmAppBarTitle* m_title = nullptr;
    QVBoxLayout* m_scrollLayout = nullptr;
    QWidget* m_body = nullptr;
    OmGridView* m_grid = nullptr;
    OmPageContainer* m_frame = nullptr;
    QPointer<OmOverlayRoute> m_sheet;
    QPointer<QWidget> m_groupSheet;
};

} // namespace ui
