#pragma once

namespace app {

// Where the application stands towards the user: in front with the focus, shown without it, hidden.
enum class AppLifecycleState {
    resumed,
    inactive,
    hidden,
    paused,
};

} // namespace app
