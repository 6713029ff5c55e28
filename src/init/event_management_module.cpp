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
    // Nothing of a login talks to the controller after its scope is dropped: the drop closes the event
    // socket and ends the event manager's subscriptions.
    registry.registerLazySingleton<infra::IOmWebSocket>(
        [locator] {
            return std::make_shared<infra::OmWebSocket>(locator->get<infra::CertificatePinStore>());
        },
        {},
        [](const std::shared_ptr<infra::IOmWebSocket>& socket) {
            if (auto* own = dynamic_cast<infra::OmWebSocket*>(socket.get()))
                own->closeAll();
        });
    registry.registerLazySingleton<infra::IEventManager>(
        [locator] {
            return std::make_shared<infra::EventManager>(
                locator->get<infra::IEventingRestApi>(), locator->get<infra::IDeviceRestApi>(),
                [locator] { return locator->get<domain::Quorvane>()->address(); },
                locator->get<infra::IOmWebSocket>());
        },
        {},
        [](std::shared_ptr<infra::IEventManager> manager) -> QCoro::Task<> {
            if (auto* own = dynamic_cast<infra::EventManager*>(manager.get())) {
                auto disposing = own->dispose();
                co_await std::move(disposing);
            }
        });
}

} // namespace init
