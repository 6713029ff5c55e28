#include "domain/quorvane_system/firmware_update/mandatory_firmware.h"

namespace domain {

std::optional<FirmwareVersion> MandatoryFirmware::versionFor(FirmwareEdition edition)
{
    switch (edition) {
    case FirmwareEdition::wifi:
    case FirmwareEdition::apex:
        return FirmwareVersion({ .edition = edition,
            .major = 1,
            .minor = 15,
            .patch = 1,
            .rc = 7,
            .build = 0,
            .buildKind = QStringLiteral("std") });
    case FirmwareEdition::unknown:
        break;
    }
    return std::nullopt;
}

} // namespace domain
