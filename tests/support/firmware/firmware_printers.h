#pragma once

#include "domain/quorvane_system/firmware_update/firmware.h"
#include "domain/quorvane_system/firmware_update/firmware_update_information.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Failures of the firmware tests show texts and firmware values as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace domain {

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
