#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"

#include <optional>

namespace domain {

// The lowest firmware of each line that the application accepts on a controller.
struct MandatoryFirmware
{
    // None for the `unknown` line: no mandatory version is known for it.
    static std::optional<FirmwareVersion> versionFor(FirmwareEdition edition);
};

} // namespace domain
