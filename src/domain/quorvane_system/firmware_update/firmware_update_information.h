#pragma once

#include "domain/quorvane_system/firmware_update/firmware_update_state_enum.h"

#include <optional>

namespace domain {

// One sample of an update's progress: the state and the kilobytes served so far (none for `started` and
// `rebootForMemory`).
class FirmwareUpdateInformation
{
public:
    explicit FirmwareUpdateInformation(
        FirmwareUpdateStateEnum state, std::optional<double> servedKilobytes = {});

    FirmwareUpdateStateEnum state() const { return m_state; }
    std::optional<double> servedKilobytes() const { return m_servedKilobytes; }

    QString toString() const;

    friend bool operator==(const FirmwareUpdateInformation&, const FirmwareUpdateInformation&) = default;

private:
    FirmwareUpdateStateEnum m_state;
    std::optional<double> m_servedKilobytes;
};

} // namespace domain
