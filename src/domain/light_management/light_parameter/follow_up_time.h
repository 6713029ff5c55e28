#pragma once

#include <QHashFunctions>
#include <QString>

namespace domain {

// A delay in minutes. Not clamped: the bounds travel with it for the editors that check input.
struct FollowUpTime
{
    static constexpr int minimum = 1;
    static constexpr int maximum = 3600;
    static constexpr int defaultMinutes = 10;

    int minutes = defaultMinutes;

    QString toString() const;

    friend bool operator==(const FollowUpTime&, const FollowUpTime&) = default;
    friend size_t qHash(const FollowUpTime& time, size_t seed = 0)
    {
        return qHashMulti(seed, time.minutes, minimum, maximum);
    }
};

} // namespace domain
