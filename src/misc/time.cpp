#include "misc/time.h"

#include "foundation/text/text_form.h"

namespace foundation {

Time Time::fromDateTime(const QDateTime& dateTime)
{
    const QTime time = dateTime.time();
    return Time(time.hour(), time.minute());
}

int Time::compareTo(const Time& other) const
{
    const auto order = *this <=> other;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QString Time::timeString() const
{
    const QChar zero = QLatin1Char('0');
    return QStringLiteral("%1:%2").arg(m_hour, 2, 10, zero).arg(m_minute, 2, 10, zero);
}

QString Time::toString() const
{
    return TextForm(QStringLiteral("Time"))
        .field(QStringLiteral("hour"), m_hour)
        .field(QStringLiteral("minute"), m_minute)
        .toString();
}

} // namespace foundation
