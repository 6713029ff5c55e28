#pragma once

#include "application/light_management/group_management/get_groups_state.h"
#include "domain/light_management/group/group.h"
#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

namespace app {
class FloorPlanDetailsSheetCubit;
class IdentifyDevicesCubit;
class StructureFilterCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class FloorPlanDetailsSheet;
class FloorPlanRenderer;
class OmAppBarTitle;

// One light group on the floor plan of the floor chosen in the structure filter: positions picked on the
// plan join or leave the group through the details sheet over the plan. Leaving the page, or another page
// covering it, stops every identification.
class FloorPlanGroupDetailsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    FloorPlanGroupDetailsPage(
        domain::Group group, foundation::ServiceLocator& registry, QWidget* parent = nullptr);

    void pageFocusGained() override;
    void pageFocusLost() override;

    // None until a frame after the page was built (nor the sheet's holder), the sheet until a frame after
    // the plan.
    FloorPlanRenderer* renderer() const { return m_renderer; }
    FloorPlanDetailsSheet* sheet() const { return m_sheet; }
    OmAppBarTitle* title() const { return m_title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildAppBar();
    QWidget* buildBody();
    void buildPlan();
    void buildSheet();
    void placePlan();
    void followGroups(const app::GetGroupsState& state);
    void stopIdentification();
    void leave();

    domain::Group m_group;
    foundation::ServiceLocator& m_registry;
    std::shared_ptr<app::FloorPlanDetailsSheetCubit> m_cubit;
    std::shared_ptr<app::IdentifyDevicesCubit> m_identify;
    std::shared_ptr<app::StructureFilterCubit> m_filter;
    bool m_built = false;
    bool m_leaving = false;
    OmAppBarTitle* m_title = nullptr;
    QWidget* m_body = nullptr;
    FloorPlanRenderer* m_renderer = nullptr;
    FloorPlanDetailsSheet* m_sheet = nullptr;
};

} // namespace ui
