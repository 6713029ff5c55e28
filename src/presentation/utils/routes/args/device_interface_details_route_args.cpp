#include "presentation/utils/routes/args/device_interface_details_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

DeviceInterfaceDetailsRouteArgs::DeviceInterfaceDetailsRouteArgs(
    std::optional<QString> key, std::optional<domain::DeviceInterface> selectedInterface)
    : m_key(std::move(key))
    , m_selectedInterface(std::move(selectedInterface))
{
}

QString DeviceInterfaceDetailsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("DeviceInterfaceDetailsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("key"), m_key)
        .field(QStringLiteral("selectedInterface"), m_selectedInterface)
        .toString();
}

} // namespace ui
