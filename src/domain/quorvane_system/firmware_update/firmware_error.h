#pragma once

#include <QString>

namespace domain {

// A failure on the firmware path; a download from the maker's portal failed.
enum class FirmwareError {
    downloadError,
};

QString toText(FirmwareError error);

} // namespace domain
