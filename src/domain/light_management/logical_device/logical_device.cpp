#include "domain/light_management/logical_device/logical_device.h"

namespace domain {

LogicalDevice::LogicalDevice(QString id, Name name, FeatureSet features)
    : Entity(std::move(id), std::move(name))
    , m_features(std::move(features))
{
}

} // namespace domain
