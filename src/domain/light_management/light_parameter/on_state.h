#pragma once

#include <QHashFunctions>
#include <QString>

namespace domain {

// Whether lights are switched on.
struct OnState
{
    bool on = false;

    QString toString() const;

    friend bool operator==(const OnState&, const OnState&) = default;
    friend size_t qHash(const OnState& state, size_t seed = 0) { return ::qHash(state.on, seed); }
};

} // namespace domain
