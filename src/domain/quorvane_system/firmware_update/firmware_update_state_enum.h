#pragma once

#include <QString>

namespace domain {

// The progress of the controller's over-the-air update: what the controller reports, plus `started` and
// `rebootForMemory`, which the update itself decides.
enum class FirmwareUpdateStateEnum {
    idle,
    started,
    uploading,
    flashing,
    readyForReboot,
    rebootForMemory,
    error,
};

QString toText(FirmwareUpdateStateEnum state);

} // namespace domain
