#pragma once

#include "foundation/events/event_bus.h"

#include <memory>

namespace init {

// Provides the application's event bus: a broadcast channel that delivers after the firing step.
class RegisterEventBusModule
{
public:
    std::shared_ptr<foundation::EventBus> eventBus() const;
};

} // namespace init
