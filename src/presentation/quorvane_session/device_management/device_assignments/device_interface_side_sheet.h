#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace app {
class DeviceAssignmentsCubit;
class DeviceInterfaceSideSheetCubit;
} // namespace app

namespace foundation {
class ServiceLocator;
}

namespace ui {

class WrappedTiles;

// The DALI lines in use to choose from, narrowed by a MAC address search; a tap on a line closes the sheet
// with its id, a line's switch turns all its lamps on or off.
class DeviceInterfaceSideSheet : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceInterfaceSideSheet(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

    // Opens the sheet at the right of the context's window; the chosen line's id, none when it was closed
    // otherwise.
    static QCoro::Task<std::optional<QString>> choose(QWidget* context);

private:
    void render(const app::DeviceInterfaceSideSheetState& state);

    std::shared_ptr<app::DeviceInterfaceSideSheetCubit> m_lines;
    std::shared_ptr<app::DeviceAssignmentsCubit> m_broadcast;
    QWidget* m_list;
    std::optional<domain::DomainError> m_shownError;
};

} // namespace ui
