/*
 * Derives the firmware edition from the hardware texts alone.
 */
#include "infrastructure/rest_api/dto/system_info/system_firmware_edition.h"

namespace dto {

domain::FirmwareEdition firmwareEditionOf(const SystemInformation& information)
{
    const Hardware& hardware = information.hardware;
    // Has to come first: an all-empty Hardware also has an empty baseBoardRev and would otherwise
    // count as apex.
    if (hardware == Hardware {})
        return domain::FirmwareEdition::unknown;
    return hardware.baseBoardRev.isEmpty() ? domain::FirmwareEdition::apex : domain::FirmwareEdition::wifi;
}

} // namespace dto
