#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_state.h"

#include <QWidget>

#include <functional>

namespace ui {

class OmInfoTile;

// What the devices section of the assignment page says instead of a device list: no line chosen yet, a
// line without devices, or a line whose devices are all placed. With more than one line it offers to
// choose another.
class DeviceAssignmentInfoTile : public QWidget
{
    Q_OBJECT
public:
    // `readingLine`: nothing is shown until the line is read.
    enum class Type { noDeviceInterface, noDevices, allDevicesAssigned, noInfoTile, readingLine };

    static Type typeOf(const app::DeviceAssignmentsState& state);

    explicit DeviceAssignmentInfoTile(std::function<void()> onSelect, QWidget* parent = nullptr);

    void render(Type type, int deviceInterfacesCount);

private:
    std::function<void()> m_onSelect;
    OmInfoTile* m_tile = nullptr;
    Type m_type = Type::noInfoTile;
    bool m_withButton = false;
};

} // namespace ui
