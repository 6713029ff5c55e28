/*
 * Turns an id, a device name and a channel map into the base-class fields of a light and keeps the
 * channels beside them.
 */
#include "domain/light_management/physical_device/virtual_light.h"

#include "foundation/text/text_form.h"

namespace domain {
namespace {

PhysicalDevice::Fields fieldsOf(QString id, QString deviceName, const VirtualLight::Channels& channels)
{
    const PhysicalDevice* coldWhite = channels.find(LightChannel::coldWhite);
    PhysicalDevice::Fields fields;
    // The light's own id is also its single logical device id. It is copied here, before the next
    // line moves it away.
    fields.logicalDeviceIds.insert(id);
    fields.id = std::move(id);
    fields.deviceName = std::move(deviceName);
    fields.deviceInterfaceId = coldWhite ? coldWhite->deviceInterfaceId() : QString();
    return fields;
}

} // namespace

// The base is initialised before m_channels, so fieldsOf reads the channel map while it is still
// whole.
VirtualLight::VirtualLight(QString id, QString deviceName, Channels channels)
    : PhysicalDevice(fieldsOf(std::move(id), std::move(deviceName), channels))
    , m_channels(std::move(channels))
{
}

QString VirtualLight::toString() const
{
    return foundation::TextForm(QStringLiteral("VirtualLight"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), name())
        .field(QStringLiteral("deviceInterfaceId"), deviceInterfaceId())
        .field(QStringLiteral("channels"), m_channels)
        .toString();
}

} // namespace domain
