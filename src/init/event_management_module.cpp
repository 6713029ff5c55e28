#include "init/event_management_module.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/event_management/event_manager.h"
#include "infrastructure/event_management/om_web_socket.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"

namespace init {

void registerEventManagement(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::IOmWebSocket>([locator] {
        return std::make_shared<infra::OmWebSocket>(locator->get<infra::CertificatePinStore>());
    });
    registry.registerLazySingleton<infra::IEventManager>([locator] {
        return std::make_shared<infra::EventManager>(
            locator->get<infra::IEventingRestApi>(), locator->get<infra::IDeviceRestApi>(),
            [locator] { return locator->get<domain::Quorvane>()->address(); },
            locator->get<infra::IOmWebSocket>());
    });
}

} // namespace init
