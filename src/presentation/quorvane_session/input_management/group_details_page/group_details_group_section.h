#pragma once

#include "application/light_management/group_management/group_state.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/light.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QVBoxLayout;

namespace app {
class GetGroupsCubit;
class GetLightsCubit;
class GroupLightsManagementCubit;
class IdentifyDevicesCubit;
class SelectedLightsCubit;
} // namespace app

namespace ui {

class AssignGroupTile;
class OmGridView;
class OmLabel;

// The lower half of the group details page: the other groups as targets. A tap on a target moves the
// luminaires selected on the page there; the target then flashes green when that move has finished and
// red when it failed (and the error shows in the snack bar). Groups whose details are still being read
// stand as loading tiles that ignore taps.
class GroupDetailsGroupSection : public QWidget
{
    Q_OBJECT
public:
    // `reader`: the page's light reader, of the group's lights or of the unassigned ones.
    GroupDetailsGroupSection(
        std::optional<domain::Group> group, std::shared_ptr<app::GetLightsCubit> reader, QWidget* parent);

    // The page follows its group (renamed, other lights); the group stays out of the targets.
    void setGroup(std::optional<domain::Group> group);

    // The targets in grid order.
    const QList<app::GroupState>& targets() const { return m_targets; }
    AssignGroupTile* tile(qsizetype index) const;
    bool isLoading() const;

private:
    void render();
    QList<app::GroupState> targetsOf() const;
    void showGrid(const QList<app::GroupState>& targets);
    QWidget* buildGrid();
    void showContent(QWidget* content, bool withHeader);
    void tapped(qsizetype index);
    void moveEnded(const app::UpdateStatePtr<domain::Group>& state);
    void flashCompleted();

    std::optional<domain::Group> m_group;
    std::shared_ptr<app::GetLightsCubit> m_reader;
    std::shared_ptr<app::GetGroupsCubit> m_groups;
    std::shared_ptr<app::SelectedLightsCubit> m_selection;
    std::shared_ptr<app::GroupLightsManagementCubit> m_management;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    foundation::OrderedSet<domain::Light> m_selected;
    std::optional<domain::Group> m_target;
    bool m_awaitingMove = false;
    // The flash that runs: the target's id and whether its move succeeded.
    std::optional<std::pair<QString, bool>> m_flash;
    QList<app::GroupState> m_targets;
    QVBoxLayout* m_layout = nullptr;
    OmLabel* m_header = nullptr;
    QWidget* m_content = nullptr;
    OmGridView* m_grid = nullptr;
};

} // namespace ui
