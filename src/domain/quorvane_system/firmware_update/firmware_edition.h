#pragma once

#include <QString>

namespace domain {

// The firmware line of a controller.
enum class FirmwareEdition {
    wifi,
    apex,
    unknown,
};

QString toText(FirmwareEdition edition);

} // namespace domain
