#pragma once

#include "domain/quorvane_system/firmware_update/firmware_edition.h"
#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "infrastructure/rest_api/dto/system_info/system_information.h"

#include <QString>

namespace infra {

// Reads firmware version texts such as "3.1.2-rc4_1187" wherever they appear in a text.
class FirmwareVersionParser
{
public:
    // The version of the given edition; the invalid version when the text holds none. A version without
    // "-rc" has release candidate 0.
    static domain::FirmwareVersion fromFirmwareStrings(domain::FirmwareEdition edition, const QString& text);
    // The version the controller runs. Without an operating-system version the answer is unusable:
    // DomainErrorException(wrongObjectType).
    static domain::FirmwareVersion fromSystemInformation(const dto::SystemInformation& information);

private:
    static domain::FirmwareVersion parse(domain::FirmwareEdition edition, const QString& text);
};

} // namespace infra
