#pragma once

#include "misc/logger.h"

#include <QStringList>

namespace test {

// Collects what the logger writes while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        foundation::ZaVorovo::instance().setSink([this](const QString& line) { lines.append(line); });
    }
    ~LogCapture() { foundation::ZaVorovo::instance().setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;
};

} // namespace test
