/*
 * Fills the caches of several REST clients from a single answer instead of one request each. The
 * clients are tested at run time for the caching interface, and those that have it go, together
 * with the parsed answer, to whole_configuration::fillCaches. A failed request ends the load
 * without an exception and fills nothing.
 */
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"

#include "foundation/async/attempt.h"
#include "infrastructure/rest_api/cached_rest_api/whole_configuration.h"

namespace infra {
namespace {

template <typename Api>
void appendIfCaching(QList<std::shared_ptr<ICachableApi>>& clients, const std::shared_ptr<Api>& client)
{
    // The cast gives null both for a client without the caching interface and for a null client,
    // so neither enters the list. The result shares ownership with the client and keeps it alive
    // during the fill.
    if (auto cachable = std::dynamic_pointer_cast<ICachableApi>(client))
        clients.append(std::move(cachable));
}

} // namespace

ShowChildrenConfigurationLoader::ShowChildrenConfigurationLoader(
    std::shared_ptr<ITaskModuleRestApi> taskModules, std::shared_ptr<ISensorGroupRestApi> sensorGroups,
    std::shared_ptr<IRestShowChildrenApi> showChildren, std::shared_ptr<IDeviceRestApi> devices,
    std::shared_ptr<IGroupRestApi> groups, std::shared_ptr<ISceneRestApi> scenes,
    std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces)
    : m_taskModules(std::move(taskModules))
    , m_sensorGroups(std::move(sensorGroups))
    , m_showChildren(std::move(showChildren))
    , m_devices(std::move(devices))
    , m_groups(std::move(groups))
    , m_scenes(std::move(scenes))
    , m_deviceInterfaces(std::move(deviceInterfaces))
{
}

QList<std::shared_ptr<ICachableApi>> ShowChildrenConfigurationLoader::cachingClients() const
{
    QList<std::shared_ptr<ICachableApi>> clients;
    appendIfCaching(clients, m_taskModules);
    appendIfCaching(clients, m_sensorGroups);
    appendIfCaching(clients, m_groups);
    appendIfCaching(clients, m_devices);
    appendIfCaching(clients, m_scenes);
    appendIfCaching(clients, m_deviceInterfaces);
    return clients;
}

QCoro::Task<> ShowChildrenConfigurationLoader::loadConfiguration()
{
    // Taken now: the loader may be released while the answer is on its way.
    QList<std::shared_ptr<ICachableApi>> clients = cachingClients();
    // The attempt turns a failed request into a value that can be tested. No member is used after
    // the first suspension.
    auto reading = foundation::attempt(m_showChildren->getShowChildren());
    foundation::Attempt<dto::Json> answer = co_await std::move(reading);
    if (answer.failed())
        co_return;
    // The value may be dereferenced only after the failure check above.
    auto filling = whole_configuration::fillCaches(std::move(*answer.value), std::move(clients));
    co_await std::move(filling);
}

} // namespace infra
