#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/entity/entity.h"
#include "foundation/containers/shared_value.h"

#include <QHashFunctions>
#include <QString>

#include <typeinfo>

namespace domain {

// What groups, scenes and inputs address on the controller: one light output, push-button input or sensor
// input. Immutable; equality and hash follow the subclass's values (features never take part), and two
// devices of different classes are never equal.
class LogicalDevice : public Entity
{
public:
    ~LogicalDevice() override = default;

    const FeatureSet& features() const { return m_features; }

    virtual QString toString() const = 0;

    friend bool operator==(const LogicalDevice& a, const LogicalDevice& b) { return a.equals(b); }
    friend size_t qHash(const LogicalDevice& device, size_t seed = 0) { return device.hash(seed); }

protected:
    LogicalDevice(QString id, Name name, FeatureSet features);
    LogicalDevice(const LogicalDevice&) = default;
    LogicalDevice& operator=(const LogicalDevice&) = default;

    virtual bool equals(const LogicalDevice& other) const = 0;
    virtual size_t hash(size_t seed) const = 0;

    // The other device as this device's class, or nothing when the classes differ.
    template <typename Self> static const Self* sameClass(const Self& self, const LogicalDevice& other)
    {
        return typeid(self) == typeid(other) ? static_cast<const Self*>(&other) : nullptr;
    }

private:
    FeatureSet m_features;
};

// How sets, states and repositories hold logical devices of any kind.
using LogicalDeviceValue = foundation::SharedValue<LogicalDevice>;

} // namespace domain
