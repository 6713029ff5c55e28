#pragma once

#include "domain/light_management/physical_device/light_channel.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/containers/ordered_map.h"

namespace domain {

// A tunable-white luminaire that the controller presents as one light made of a cold-white and a
// warm-white channel, each a plain physical light. It sits on the device interface of its cold-white channel.
class VirtualLight : public PhysicalDevice
{
public:
    using Channels = foundation::OrderedMap<LightChannel, PhysicalDevice>;

    VirtualLight(QString id, QString deviceName, Channels channels);

    const Channels& channels() const { return m_channels; }

    QString toString() const override;

private:
    Channels m_channels;
};

} // namespace domain
