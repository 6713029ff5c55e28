#include "init/system_rest_module.h"

#include "foundation/registry/service_locator.h"
#include "infrastructure/rest_api/rest_api/device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/eventing_rest_api.h"
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"
#include "infrastructure/rest_api/rest_api/structure_migration_rest_api.h"
#include "infrastructure/rest_api/rest_api/structure_rest_api.h"

namespace init {
namespace {

// A client built with the REST caller and the answer checks.
template <typename Client> auto clientMaker(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    return [locator] {
        return std::make_shared<Client>(locator->get<infra::IRestCaller>(), locator->get<infra::ApiUtils>());
    };
}

template <typename Interface, typename Client> void registerClient(foundation::ServiceLocator& registry)
{
    registry.registerSingleton<Interface>(clientMaker<Client>(registry));
}

} // namespace

void registerRootSystemRestClients(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerSingleton<infra::IEventingRestApi>(
        [locator] { return std::make_shared<infra::EventingRestApi>(locator->get<infra::IRestCaller>()); });
    registerClient<infra::IDeviceInterfaceRestApi, infra::DeviceInterfaceRestApi>(registry);
    registry.registerFactory<infra::IDeviceTypeInfoRestApi>(
        clientMaker<infra::RestDeviceTypeInfoApi>(registry));
    registry.registerFactory<infra::IDbMigrationRestApi>(
        clientMaker<infra::StructureMigrationRestApi>(registry));
}

void registerLoggedInStructureClient(foundation::ServiceLocator& registry)
{
    registerClient<infra::IStructureRestApi, infra::StructureRestApi>(registry);
}

} // namespace init
