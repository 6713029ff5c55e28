#pragma once

#include <QString>

namespace domain {

// Where the application stands towards the user: in front and in use, in front without the focus, or out
// of sight.
enum class AppLifecycleState {
    resumed,
    inactive,
    paused,
};

QString toText(AppLifecycleState state);

} // namespace domain
