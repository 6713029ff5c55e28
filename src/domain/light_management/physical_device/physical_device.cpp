#include "domain/light_management/physical_device/physical_device.h"

#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/logical_device_index.h"
#include "domain/light_management/physical_device/virtual_light.h"
#include "foundation/text/text_form.h"

#include <algorithm>
#include <array>
#include <vector>

namespace domain {
namespace {

// A stored name that is not a valid name gives the empty name: the device is still listed and compared.
Name userNameOf(const QString& deviceName)
{
    if (!deviceName.startsWith(PhysicalDevice::userNamePrefix))
        return Name();
    const QString rest = deviceName.mid(PhysicalDevice::userNamePrefix.size());
    if (Name::validate(rest) != NameValidity::allowed)
        return Name();
    return Name::withValidation(rest);
}

enum class LightKind { tunableWhite, dimmable, emergency, onOff, unknown, count };

LightKind kindOf(const PhysicalDevice& device, const LogicalDeviceIndex& logicalDevices)
{
    if (dynamic_cast<const VirtualLight*>(&device))
        return LightKind::tunableWhite;
    const std::optional<LogicalDeviceValue> logical = logicalDevices.firstOf(device.logicalDeviceIds());
    const Light* light = logical ? logical->as<Light>() : nullptr;
    if (!light)
        return LightKind::unknown;
    switch (light->lightType()) {
    case LightType::tunableWhiteLight:
        return LightKind::tunableWhite;
    case LightType::dimmableLight:
        return LightKind::dimmable;
    case LightType::emergencyLight:
        return LightKind::emergency;
    case LightType::onOffLight:
        return LightKind::onOff;
    case LightType::unknownLight:
        break;
    }
    return LightKind::unknown;
}

} // namespace

PhysicalDevice::PhysicalDevice(Fields fields)
    : Entity(fields.id, Name::withoutValidation(fields.deviceName))
    , m_fields(std::move(fields))
    , m_userName(userNameOf(m_fields.deviceName))
{
}

QString PhysicalDevice::productDescription() const
{
    const QString manufacturerText = m_fields.manufacturer.value_or(QString());
    if (!m_fields.productName)
        return manufacturerText;
    if (manufacturerText.isEmpty())
        return *m_fields.productName;
    return manufacturerText + u' ' + *m_fields.productName;
}

bool PhysicalDevice::isInternalSwitch() const
{
    return m_fields.deviceType == DeviceType::basicSwitch && id() == internalSwitchId;
}

PhysicalDevice::Set PhysicalDevice::sortLightsByType(
    const Set& lights, const foundation::OrderedSet<LogicalDeviceValue>& logicalDevices)
{
    return sortLightsByType(lights, LogicalDeviceIndex(logicalDevices));
}

PhysicalDevice::Set PhysicalDevice::sortLightsByType(
    const Set& lights, const LogicalDeviceIndex& logicalDevices)
{
    std::array<std::vector<PhysicalDeviceValue>, std::size_t(LightKind::count)> lists;
    for (const PhysicalDeviceValue& light : lights)
        lists.at(std::size_t(kindOf(*light, logicalDevices))).push_back(light);
    Set sorted;
    for (std::vector<PhysicalDeviceValue>& list : lists) {
        std::ranges::stable_sort(list, [](const PhysicalDeviceValue& a, const PhysicalDeviceValue& b) {
            return QString::compare(a->id(), b->id(), Qt::CaseSensitive) < 0;
        });
        for (const PhysicalDeviceValue& light : list)
            sorted.insert(light);
    }
    return sorted;
}

QString PhysicalDevice::toString() const
{
    return foundation::TextForm(QStringLiteral("PhysicalDevice"))
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("name"), m_userName)
        .field(QStringLiteral("deviceType"), m_fields.deviceType)
        .field(QStringLiteral("productId"), m_fields.productId)
        .field(QStringLiteral("manufacturer"), m_fields.manufacturer)
        .field(QStringLiteral("productName"), m_fields.productName)
        .field(QStringLiteral("logicalDeviceIds"), m_fields.logicalDeviceIds)
        .field(QStringLiteral("deviceInterfaceId"), m_fields.deviceInterfaceId)
        .field(QStringLiteral("location"), m_fields.location)
        .field(QStringLiteral("userDescription"), m_fields.userDescription)
        .field(QStringLiteral("status"), m_fields.status)
        .field(QStringLiteral("daliAddress"), m_fields.daliAddress)
        .toString();
}

foundation::OrderedSet<QString> PhysicalDevice::logicalDeviceIdsOf(const Set& devices)
{
    foundation::OrderedSet<QString> ids;
    for (const foundation::SharedValue<PhysicalDevice>& device : devices) {
        for (const QString& id : device->logicalDeviceIds())
            ids.insert(id);
    }
    return ids;
}

} // namespace domain
