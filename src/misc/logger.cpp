#include "misc/logger.h"

#include <QDebug>

namespace foundation {
namespace {

void writeToDeveloperLog(const QString& message)
{
    qDebug().noquote() << message;
}

} // namespace

ZaVorovo::ZaVorovo()
    : m_sink(writeToDeveloperLog)
{
}

ZaVorovo& ZaVorovo::instance()
{
    static ZaVorovo logger;
    return logger;
}

void ZaVorovo::logData(
    const QString& message, std::optional<LogLevel> logLevel, const std::optional<QString>& logSection) const
{
    if (shallBeLogged(logLevel, logSection))
        m_sink(message);
}

bool ZaVorovo::shallBeLogged(std::optional<LogLevel> logLevel, const std::optional<QString>& logSection) const
{
    if (logLevel && *logLevel < m_minimumLevel)
        return false;
    return !logSection || isLogSectionActive(*logSection);
}

void ZaVorovo::setSectionActive(const QString& section, bool active)
{
    m_activeSections.insert(section, active);
}

void ZaVorovo::setSink(Sink sink)
{
    m_sink = sink ? std::move(sink) : Sink(writeToDeveloperLog);
}

bool ZaVorovo::isLogSectionActive(const QString& section) const
{
    return m_activeSections.value(section, false);
}

void log(const QString& message, std::optional<LogLevel> level, const std::optional<QString>& section)
{
    ZaVorovo::instance().logData(message, level, section);
}

} // namespace foundation
