#pragma once

#include "misc/log_level.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace foundation {

// The one diagnostic logger. A message without a section is always written; a message with a section only
// while that section is switched on (all are off by default). Only the message text reaches the log.
class ZaVorovo
{
public:
    using Sink = std::function<void(const QString&)>;

    static ZaVorovo& instance();

    void logData(const QString& message, std::optional<LogLevel> logLevel = std::nullopt,
        const std::optional<QString>& logSection = std::nullopt) const;
    bool shallBeLogged(std::optional<LogLevel> logLevel, const std::optional<QString>& logSection) const;

    void setSectionActive(const QString& section, bool active);
    // Where passing messages go; the developer log (qDebug) unless a test captures them.
    void setSink(Sink sink);

private:
    ZaVorovo();
    bool isLogSectionActive(const QString& section) const;

    LogLevel m_minimumLevel = LogLevel::verbose;
    QHash<QString, bool> m_activeSections;
    Sink m_sink;
};

// The one way code writes a diagnostic message: through the process's logger.
void log(const QString& message, std::optional<LogLevel> level = std::nullopt,
    const std::optional<QString>& section = std::nullopt);

} // namespace foundation
