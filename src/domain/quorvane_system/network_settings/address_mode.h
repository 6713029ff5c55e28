#pragma once

#include <QString>

namespace domain {

// How a network client gets its address.
enum class AddressMode {
    dhcp,
    manually,
};

QString toText(AddressMode mode);

} // namespace domain
