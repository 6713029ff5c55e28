/*
 * Writes a user description to a device and reports the course of the command as update states.
 * The command publishes that it is in progress, checks the text, reads the device's logical
 * devices, updates one of them and hands the outcome, finished or failed, to endCommand.
 */
#include "application/light_management/input_management/input_management_cubit.h"

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/logical_device/basic_sensor.h"
#include "domain/light_management/logical_device/logical_device_repository.h"

#include <QPointer>

#include <algorithm>

namespace app {

using domain::PhysicalDeviceValue;
using DeviceData = UpdateState<PhysicalDeviceValue>::Data;

InputManagementCubit::InputManagementCubit(
    std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus)
    : UpdateStatePublisher(std::move(bus))
    , m_devices(std::move(devices))
{
}

QCoro::Task<> InputManagementCubit::updateUserDescription(PhysicalDeviceValue device, QString description)
{
    // The cubit can be destroyed while the coroutine waits. The QPointer then turns null, and the
    // local copy of the repository pointer keeps the repository alive until the end.
    QPointer self(this);
    const auto devices = m_devices;
    // Published before the checks, so a text that is refused also shows as in progress first and
    // then as failed.
    publish(std::make_shared<const UpdateInProgress<PhysicalDeviceValue>>(DeviceData { device }));
    const QString trimmed = description.trimmed();
    CommandEnd<PhysicalDeviceValue> end;
    try {
        // The length counts after trimming: 25 code units with a blank on either side pass, 26
        // without blanks fail.
        if (trimmed.size() > maxDescriptionLength)
            throw domain::DomainErrorException(domain::DomainError::nameValidation);
        auto reading = devices->findByIds(device->logicalDeviceIds());
        const auto found = co_await std::move(reading);
        // The controller keeps the description on the logical device whose id comes first.
        const auto first = std::ranges::min_element(
            found, [](const domain::LogicalDeviceValue& a, const domain::LogicalDeviceValue& b) {
                return a->id() < b->id();
            });
        // For an empty result min_element returns end(), which must not be dereferenced; it takes
        // the same wrongConfiguration path as a first device that is no sensor.
        const auto* sensor = first == found.end() ? nullptr : first->as<domain::BasicSensor>();
        if (!sensor)
            throw domain::DomainErrorException(domain::DomainError::wrongConfiguration);
        auto updating = devices->update(sensor->copyWithUserDescription(trimmed));
        co_await std::move(updating);
        // The finished state names the device as the caller passed it; nothing is read back after
        // the write.
        end.state = std::make_shared<const UpdateFinished<PhysicalDeviceValue>>(DeviceData { device });
    } catch (...) {
        end = CommandEnd<PhysicalDeviceValue>::failed(std::current_exception());
    }
    // Success and failure both end here, with a self that may be null by now.
    endCommand(self, end);
}

} // namespace app
