#include "presentation/utils/routes/args/input_details_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

InputDetailsRouteArgs::InputDetailsRouteArgs(domain::PhysicalDeviceValue physicalDevice,
    std::shared_ptr<app::EventManagementCubit> eventManagementCubit,
    std::optional<domain::BasicSwitch> selectedDevice, std::optional<QString> key)
    : m_physicalDevice(std::move(physicalDevice))
    , m_events(std::move(eventManagementCubit))
    , m_selectedDevice(std::move(selectedDevice))
    , m_key(std::move(key))
{
}

QString InputDetailsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("InputDetailsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("physicalDevice"), m_physicalDevice)
        .field(QStringLiteral("eventManagementCubit"),
            m_events ? QStringLiteral("EventManagementCubit") : QStringLiteral("null"))
        .field(QStringLiteral("selectedDevice"), m_selectedDevice)
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
