#pragma once

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/physical_device/physical_device.h"

namespace app {

// Physical devices were deleted; built for all devices.
class DeletePhysicalDevicesFinished final : public UpdateFinished<domain::PhysicalDeviceValue>
{
public:
    using UpdateFinished::UpdateFinished;

    static std::shared_ptr<const DeletePhysicalDevicesFinished> allDataAffected()
    {
        return std::make_shared<const DeletePhysicalDevicesFinished>(AllDataAffected {});
    }

protected:
    QString typeName() const override { return QStringLiteral("DeletePhysicalDevicesFinished"); }
};

} // namespace app
