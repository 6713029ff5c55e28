#pragma once

#include <QString>

namespace domain {

// The state of a group's automatic light function; where two are combined, the later one wins.
enum class LightFunctionState {
    unavailable,
    unconfigured,
    configured,
    active,
};

// The state of several modules of one kind: the later declared state wins (active over configured over
// unconfigured over unavailable).
LightFunctionState combine(LightFunctionState a, LightFunctionState b);

QString toText(LightFunctionState value);

} // namespace domain
