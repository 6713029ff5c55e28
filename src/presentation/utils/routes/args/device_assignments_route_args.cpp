#include "presentation/utils/routes/args/device_assignments_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

DeviceAssignmentsRouteArgs::DeviceAssignmentsRouteArgs(
    bool deviceInterfaceSelected, std::optional<QString> deviceInterfaceId, std::optional<QString> key)
    : m_deviceInterfaceSelected(deviceInterfaceSelected)
    , m_deviceInterfaceId(std::move(deviceInterfaceId))
    , m_key(std::move(key))
{
}

QString DeviceAssignmentsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("DeviceAssignmentsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("deviceInterfaceSelected"), m_deviceInterfaceSelected)
        .field(QStringLiteral("deviceInterfaceId"), m_deviceInterfaceId)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
