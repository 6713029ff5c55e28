/*
 * Lets GoogleTest show firmware values as readable text in failure messages. It finds these
 * overloads by argument-dependent lookup, so they must stay in the namespace of the types they
 * print.
 */
#pragma once

#include "domain/quorvane_system/firmware_update/firmware.h"
#include "domain/quorvane_system/firmware_update/firmware_update_information.h"

#include <QString>
#include <QStringList>

#include <ostream>

namespace domain {

// A version without a build number prints as build -1.
inline void PrintTo(const FirmwareVersion& version, std::ostream* out)
{
    *out << version.toString().toStdString() << " build " << version.build().value_or(-1);
}

inline void PrintTo(const Firmware& firmware, std::ostream* out)
{
    *out << firmware.toString().toStdString();
}

inline void PrintTo(const FirmwareUpdateInformation& information, std::ostream* out)
{
    *out << information.toString().toStdString();
}

} // namespace domain
