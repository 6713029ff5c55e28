#pragma once

#include "domain/platform/app_lifecycle_state.h"
#include "foundation/state/dispose_handler.h"

#include <functional>

namespace domain {

// The application's life-cycle notifications.
class AppLifecycle
{
public:
    using Observer = std::function<void(AppLifecycleState)>;

    virtual ~AppLifecycle() = default;

    // `observer` hears of every later change; the handler stops that.
    virtual foundation::DisposeHandler addObserver(Observer observer) = 0;
};

} // namespace domain
