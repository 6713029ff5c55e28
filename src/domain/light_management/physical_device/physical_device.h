#pragma once

#include "domain/light_management/device_types/device_type.h"
#include "domain/light_management/entity/entity.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/device_location.h"
#include "domain/light_management/physical_device/device_status.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace domain {

class LogicalDeviceIndex;

// One piece of hardware on a device interface (a luminaire, sensor or push-button coupler) with the logical
// devices it carries. Equal when id and user-given name are equal; ordered by the user-given name.
class PhysicalDevice : public Entity
{
public:
    struct Fields
    {
        // The technology URL under which the controller groups the logical devices of this hardware.
        QString id;
        // The device name as the controller reports it; the user-given name is kept in it behind a prefix.
        QString deviceName;
        DeviceType deviceType = DeviceType::light;
        // The product's GTIN, the key of the product catalogue.
        std::optional<QString> productId;
        std::optional<QString> manufacturer;
        std::optional<QString> productName;
        foundation::OrderedSet<QString> logicalDeviceIds;
        QString deviceInterfaceId;
        DeviceLocation location = DeviceLocation::unknown;
        std::optional<QString> userDescription;
        DeviceStatus status = DeviceStatus::ok;
        // The DALI short address as decimal text.
        std::optional<QString> daliAddress;
    };

    // The id of the controller's built-in push-button.
    static constexpr QStringView internalSwitchId = u"rest/mods/dali/interfaces/uart__dev_ttyAPP0/button";
    // The prefix behind which the user-given name is stored in the device name.
    static constexpr QStringView userNamePrefix = u"OmName--";

    explicit PhysicalDevice(Fields fields);
    ~PhysicalDevice() override = default;

    // The user-given name: the text after the prefix of the device name; the empty name when the device name
    // lacks the prefix or the rest is no valid name.
    const Name& name() const override { return m_userName; }
    // The device name as the controller reports it, never shown directly.
    const Name& deviceName() const { return Entity::name(); }

    DeviceType deviceType() const { return m_fields.deviceType; }
    const std::optional<QString>& productId() const { return m_fields.productId; }
    const std::optional<QString>& manufacturer() const { return m_fields.manufacturer; }
    const std::optional<QString>& productName() const { return m_fields.productName; }
    const foundation::OrderedSet<QString>& logicalDeviceIds() const { return m_fields.logicalDeviceIds; }
    const QString& deviceInterfaceId() const { return m_fields.deviceInterfaceId; }
    DeviceLocation location() const { return m_fields.location; }
    const std::optional<QString>& userDescription() const { return m_fields.userDescription; }
    DeviceStatus status() const { return m_fields.status; }
    const std::optional<QString>& daliAddress() const { return m_fields.daliAddress; }

    // Manufacturer and product name joined by a blank, whichever of them there is.
    QString productDescription() const;
    bool isInternalSwitch() const;

    using Set = foundation::OrderedSet<foundation::SharedValue<PhysicalDevice>>;

    // The logical device ids of all the devices, device by device.
    static foundation::OrderedSet<QString> logicalDeviceIdsOf(const Set& devices);

    // Tunable-white and virtual lights first, then dimmable, emergency, on/off and lights of unknown kind,
    // each kind by id. A light whose logical light is missing or no light counts as unknown.
    static Set sortLightsByType(
        const Set& lights, const foundation::OrderedSet<LogicalDeviceValue>& logicalDevices);
    static Set sortLightsByType(const Set& lights, const LogicalDeviceIndex& logicalDevices);

    virtual QString toString() const;

    friend bool operator==(const PhysicalDevice& a, const PhysicalDevice& b)
    {
        return a.id() == b.id() && a.m_userName == b.m_userName;
    }
    friend size_t qHash(const PhysicalDevice& device, size_t seed = 0)
    {
        return qHashMulti(seed, device.id(), device.m_userName);
    }

protected:
    const Fields& fields() const { return m_fields; }

private:
    Fields m_fields;
    Name m_userName;
};

using PhysicalDeviceValue = foundation::SharedValue<PhysicalDevice>;
using PhysicalDeviceSet = PhysicalDevice::Set;

} // namespace domain
