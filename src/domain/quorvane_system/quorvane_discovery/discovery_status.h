#pragma once

namespace domain {

// What the discovery reports on its status stream. The adapter publishes idle, searchStarted and
// listChanged; the other values are for searches that end without a result or fail.
enum class DiscoveryStatus {
    idle,
    searchStarted,
    listChanged,
    noResult,
    failed,
};

} // namespace domain
