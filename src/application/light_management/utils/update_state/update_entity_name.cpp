#include "application/light_management/utils/update_state/update_entity_name.h"

namespace app {

template <> QString updateEntityName<domain::Group>()
{
    return QStringLiteral("Group");
}

template <> QString updateEntityName<domain::LightScene>()
{
    return QStringLiteral("LightScene");
}

template <> QString updateEntityName<domain::PhysicalDeviceValue>()
{
    return QStringLiteral("PhysicalDevice");
}

template <> QString updateEntityName<domain::LogicalDeviceValue>()
{
    return QStringLiteral("LogicalDevice");
}

template <> QString updateEntityName<domain::DeviceInterface>()
{
    return QStringLiteral("DeviceInterface");
}

template <> QString updateEntityName<domain::User>()
{
    return QStringLiteral("User");
}

template <> QString updateEntityName<std::shared_ptr<const domain::Quorvane>>()
{
    return QStringLiteral("Quorvane");
}

} // namespace app
