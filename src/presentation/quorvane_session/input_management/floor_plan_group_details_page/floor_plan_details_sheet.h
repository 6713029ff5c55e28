#pragma once

#include "application/light_management/group_management/floor_plan_details_sheet_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace app {
class FloorPlanDetailsSheetCubit;
class GroupLightsManagementCubit;
class IdentifyDevicesCubit;
} // namespace app

namespace ui {

class FloorPlanSheetButtonRow;
class OmSnappingSheet;
class PhysicalDevicesRow;

// The sheet over a group's floor plan, at the bottom right of the plan: collapsed it counts the group's
// devices; dragged up or opened by its handle it shows the group's settings or, while devices are
// selected on the plan, what the selection makes of the group. The buttons under it start, cancel and
// adopt the selection. Everything shown comes from the page's sheet holder.
class FloorPlanDetailsSheet : public QWidget
{
    Q_OBJECT
public:
    // `parent` is the area over the plan, where the page's holders are found; `leave` closes the page.
    FloorPlanDetailsSheet(std::function<void()> leave, QWidget* parent);

    OmSnappingSheet* surface() const { return m_surface; }
    FloorPlanSheetButtonRow* buttons() const { return m_buttons; }
    // The sheet's smallest extent: 190 pixels of the window's height.
    static double collapsedRatio(const QWidget* context);
    // Takes its place at the bottom right of the area.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class View { collapsed, overview, selection };

    void render(const app::FloorPlanDetailsSheetState& state);
    bool needsRebuild(const app::FloorPlanDetailsSheetState& state, View view) const;
    void tellAssignedLights(const app::FloorPlanDetailsSheetState& state);
    QWidget* collapsedView(const app::FloorPlanDetailsSheetState& state);
    QWidget* overviewView(const app::FloorPlanDetailsSheetState& state);
    QWidget* selectionView(const app::FloorPlanDetailsSheetState& state);
    static PhysicalDevicesRow* countsRow(const app::FloorPlanDetailsSheetState& state);
    void identifyShownSensors(const app::FloorPlanDetailsSheetState& state);
    void handleTapped();
    void dragEnded(int height);
    int sheetWidth() const;

    static QCoro::Task<> deleteGroup(QPointer<FloorPlanDetailsSheet> self, domain::Group group);
    static QCoro::Task<> adopt(
        QPointer<FloorPlanDetailsSheet> self, std::shared_ptr<app::FloorPlanDetailsSheetCubit> cubit);

    std::function<void()> m_leave;
    std::shared_ptr<app::FloorPlanDetailsSheetCubit> m_cubit;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    std::shared_ptr<app::GroupLightsManagementCubit> m_moves;
    OmSnappingSheet* m_surface;
    FloorPlanSheetButtonRow* m_buttons;
    // What the content was last built from, and which view it is.
    std::optional<app::FloorPlanDetailsSheetState> m_rendered;
    View m_view = View::collapsed;
    bool m_sensorsExpanded = false;
};

} // namespace ui
