#include "init/event_bus_module.h"

namespace init {

std::shared_ptr<foundation::EventBus> RegisterEventBusModule::eventBus() const
{
    return std::make_shared<foundation::EventBus>();
}

} // namespace init
