#pragma once

#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class LogicalDeviceRepository;
}

namespace app {

// Names a sensor device: the controller keeps the user description on the device's logical sensor whose id
// comes first.
class InputManagementCubit : public UpdateStatePublisher<domain::PhysicalDeviceValue>
{
public:
    // The longest user description the controller takes, in UTF-16 code units.
    static constexpr qsizetype maxDescriptionLength = 25;

    InputManagementCubit(
        std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus);

    // Stores the trimmed text; a longer one fails with nameValidation and a device whose first logical
    // device is no sensor with wrongConfiguration, neither writing anything.
    QCoro::Task<> updateUserDescription(domain::PhysicalDeviceValue device, QString description);

private:
    std::shared_ptr<domain::LogicalDeviceRepository> m_devices;
};

} // namespace app
