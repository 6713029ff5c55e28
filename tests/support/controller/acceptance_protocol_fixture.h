#pragma once

#include "infrastructure/acceptance_protocol/rest_acceptance_protocol_data_fetcher.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_repository.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_physical_device_repository.h"
#include "infrastructure/light_management/schedule/rest_schedule_repository.h"
#include "infrastructure/network_settings/rest_network_settings_adapter.h"
#include "infrastructure/quorvane_connection/rest_connection_adapter.h"
#include "infrastructure/rest_api/rest_api/device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/network_rest_api.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "support/controller/realistic_installation_fixture.h"
#include "support/controller/session_fixture.h"
#include "support/controller/system_resources.h"
#include "support/run_task.h"

#include "foundation/async/manual_clock.h"
#include "foundation/registry/service_locator.h"

namespace test {

// The realistic installation with its groups, scenes and schedules, a login as `persona` through the
// connection adapter, and the report's data fetcher over the caching clients and repositories of that login.
class AcceptanceProtocolFixture : public RealisticInstallationFixture
{
protected:
    explicit AcceptanceProtocolFixture(bool withInstallation = true)
        : RealisticInstallationFixture(withInstallation)
        , m_withInstallation(withInstallation)
    {
    }

    void logInAs(const Persona& persona)
    {
        installSystemResources(*controller);
        if (m_withInstallation) {
            installRealisticGroupsAndScenes(*controller);
            keepSchedulesListed();
        }
        presentPersona(*controller, persona);
        quorvane = valueOf(
            connection->connect(domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
                domain::Username(persona.user), domain::Password(persona.password)));
        runTask(schedules->reload()).rethrow();
        if (quorvane->firmwareVersion()->edition() != domain::FirmwareEdition::apex)
            keepOwnLinesOnly();
    }

    // Only an Apex drives the lanes of DALI-Ethernet gateways; any other controller only its own lines, so
    // the installation's gateway lane is not listed to it.
    void keepOwnLinesOnly()
    {
        ResourceStore& store = controller->resources();
        ResourceStore::Json lines = *store.get(QStringLiteral("rest/mods/dali/interfaces"));
        ResourceStore::Json own = ResourceStore::Json::array();
        for (const ResourceStore::Json& line : lines["daliInstances"]) {
            if (line["daliInstanceType"] == "uart")
                own.push_back(line);
        }
        lines["daliInstances"] = own;
        lines["daliInstancesCount"] = own.size();
        store.set(QStringLiteral("rest/mods/dali/interfaces"), lines);
    }

    // The groups' module list replaces the installation's; the schedules go back into it.
    void keepSchedulesListed()
    {
        ResourceStore& store = controller->resources();
        ResourceStore::Json list = *store.get(QStringLiteral("rest/devices/taskmodules"));
        for (const char* id : { "ss1", "ss2", "ss3" }) {
            const ResourceStore::Json module
                = *store.get(QStringLiteral("rest/devices/taskmodules/") + QLatin1String(id));
            list["modules"].push_back({ { "active", module["active"] }, { "id", module["id"] },
                { "name", module["name"] }, { "type", module["type"] }, { "url", module["url"] } });
        }
        list["moduleCount"] = list["modules"].size();
        store.set(QStringLiteral("rest/devices/taskmodules"), list);
    }

    std::shared_ptr<infra::SystemRestApi> systemApi
        = std::make_shared<infra::SystemRestApi>(caller, apiUtils);
    std::shared_ptr<infra::NetworkRestApi> networkApi
        = std::make_shared<infra::NetworkRestApi>(caller, apiUtils);
    foundation::ServiceLocator registry;
    std::shared_ptr<infra::RestConnectionAdapter> connection = std::make_shared<infra::RestConnectionAdapter>(
        systemApi, networkApi, std::make_shared<FixedPlatformInfo>(), monitor, caller,
        std::make_shared<foundation::ManualClock>(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5))), registry);
    std::shared_ptr<infra::RestLightRepository> lights
        = std::make_shared<infra::RestLightRepository>(devices);
    std::shared_ptr<infra::RestBasicSensorRepository> sensors
        = std::make_shared<infra::RestBasicSensorRepository>(devices, taskModuleMapping);
    std::shared_ptr<infra::RestBasicSwitchRepository> switches
        = std::make_shared<infra::RestBasicSwitchRepository>(
            devices, scenes, taskModuleMapping, callerMapping, aggregatedGroupMapping);
    std::shared_ptr<infra::RestLogicalDeviceRepository> logicalDevices
        = std::make_shared<infra::RestLogicalDeviceRepository>(lights, sensors, switches);
    std::shared_ptr<infra::RestPhysicalDeviceRepository> physicalDevices
        = std::make_shared<infra::RestPhysicalDeviceRepository>(devices);
    std::shared_ptr<infra::DeviceInterfaceRestApi> interfaceApi
        = std::make_shared<infra::DeviceInterfaceRestApi>(caller, apiUtils);
    std::shared_ptr<infra::RestDeviceInterfaceRepository> deviceInterfaces
        = std::make_shared<infra::RestDeviceInterfaceRepository>(interfaceApi, connection, devices,
            std::make_shared<infra::RestDeviceScanInformationAdapter>(interfaceApi));
    std::shared_ptr<infra::RestScheduleRepository> schedules
        = std::make_shared<infra::RestScheduleRepository>(taskModules);
    std::shared_ptr<const domain::Quorvane> quorvane;
    infra::RestAcceptanceProtocolDataFetcher::Dependencies dependencies { systemApi, groups, scenes,
        taskModules, networkApi, sensorGroups, deviceInterfaces,
        std::make_shared<infra::RestNetworkSettingsAdapter>(connection, systemApi, networkApi),
        physicalDevices, logicalDevices, schedules, aggregatedGroupMapping, [this] { return quorvane; } };

private:
    bool m_withInstallation;
};

} // namespace test
