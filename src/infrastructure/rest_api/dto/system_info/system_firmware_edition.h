#pragma once

#include "domain/quorvane_system/firmware_update/firmware_edition.h"
#include "infrastructure/rest_api/dto/system_info/system_information.h"

namespace dto {

// The firmware line that the system information names: apex when the base board revision is empty, wifi
// otherwise. An answer without hardware data (the key absent, null, or all four texts empty) names none:
// unknown, so that a truncated answer never selects the wrong firmware line.
domain::FirmwareEdition firmwareEditionOf(const SystemInformation& information);

} // namespace dto
