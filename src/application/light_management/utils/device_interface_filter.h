#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "foundation/containers/ordered_set.h"

namespace app {

// Narrows DALI lines by a part of their gateway's MAC address.
class DeviceInterfaceFilter
{
public:
    using Interfaces = foundation::OrderedSet<domain::DeviceInterface>;

    // An empty text keeps the set as it is; otherwise the lines whose MAC contains the text, letter case
    // ignored. Lines without Ethernet details have no MAC and never match a text.
    static Interfaces filterDeviceInterfaceByMac(Interfaces interfaces, const QString& searchText);

    // The states (anything with a `deviceInterface`) whose line the MAC search above keeps.
    template <typename State>
    static foundation::OrderedSet<State> filterDeviceInterfaceStatesByMac(
        const foundation::OrderedSet<State>& states, const QString& searchText)
    {
        Interfaces interfaces;
        for (const State& state : states)
            interfaces.insert(state.deviceInterface);
        const Interfaces found = filterDeviceInterfaceByMac(std::move(interfaces), searchText);
        foundation::OrderedSet<State> kept;
        for (const State& state : states) {
            if (found.contains(state.deviceInterface))
                kept.insert(state);
        }
        return kept;
    }
};

} // namespace app
