#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_state.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace foundation {
class ServiceLocator;
template <typename T> class ValueNotifier;
} // namespace foundation

namespace app {
class StructureFilterSideSheetCubit;
}

namespace ui {

class OmShimmer;

// Where the user narrows the session's screens to a floor or room: the building structure as a tree of
// radio rows (or, for the inputs' floor-plan view, the floors, rooms and groups), the plan / logical toggle
// and a reset button. The sheet makes its own state holder and closes it when it goes; choices reach the
// owner's callbacks first and the sheet's holder after them.
class OmStructureFilterSideSheet : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString selectedStructureId = {};
        std::function<void()> onReset = {};
        std::function<void(const QString&)> onSelect = {};
        bool showViewToggle = false;
        // The compact form inside the structure filter's expansion tile.
        bool isExpansionTile = false;
        bool isFloorPlanVisible = false;
        bool isGroupsPage = false;
    };

    OmStructureFilterSideSheet(
        foundation::ServiceLocator& registry, Options options, QWidget* parent = nullptr);
    ~OmStructureFilterSideSheet() override;

    const std::shared_ptr<app::StructureFilterSideSheetCubit>& holder() const { return m_holder; }

private:
    void render(const app::StructureFilteredSideSheetState& state);
    QWidget* viewToggle();
    QWidget* content(const app::StructureFilteredSideSheetState& state);
    QWidget* resetButton();
    void select(domain::StructureType type, const QString& id);

    Options m_options;
    std::shared_ptr<app::StructureFilterSideSheetCubit> m_holder;
    std::shared_ptr<foundation::ValueNotifier<bool>> m_floorPlanVisible;
    OmShimmer* m_toggle = nullptr;
    QWidget* m_content = nullptr;
};

} // namespace ui
