/*
 * Sets up REST clients for groups, scenes, devices, sensor groups, task modules and the whole
 * configuration against a simulated controller, so that a test can call a client and then look at
 * what reached the controller. The clients share one caller and one ApiUtils. Building the fixture
 * logs in first and installs the configuration after that. lightParameters builds group objects
 * with just the chosen light values set.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/device_rest_api.h"
#include "infrastructure/rest_api/rest_api/group_rest_api.h"
#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"
#include "infrastructure/rest_api/rest_api/scenes_rest_api.h"
#include "infrastructure/rest_api/rest_api/sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/task_module_rest_api.h"
#include "support/controller/light_management_state.h"
#include "support/controller/transport_fixture.h"

namespace test {

// A group whose light parameter holds what the batch update is to write; absent values are not written.
inline domain::Group lightParameters(const QString& groupId, std::optional<bool> on,
    std::optional<int> level = std::nullopt, std::optional<int> kelvin = std::nullopt)
{
    // Testing the optional rather than its value keeps an explicit false apart from an absent
    // state: false still yields an OnState.
    std::optional<domain::OnState> onState;
    if (on)
        onState = domain::OnState { *on };
    std::optional<domain::Brightness> brightness;
    if (level)
        brightness = domain::Brightness::fromDali(*level);
    std::optional<domain::ColorTemperature> colorTemperature;
    if (kelvin)
        colorTemperature = domain::ColorTemperature { *kelvin, 6500, 2700 };
    return domain::Group(domain::Group::Fields { .id = groupId,
        .name = domain::GroupName::withoutValidation(groupId),
        .lightParameter = domain::LightParameter(brightness, colorTemperature, onState) });
}

// The plain light-management clients, logged in to a simulated controller that holds a small
// light-management configuration.
class LightManagementFixture : public TransportFixture
{
protected:
    LightManagementFixture()
    {
        logIn();
        installLightManagementState(*controller);
    }

    // Counts whatever the controller has recorded so far, so compare the values before and after a
    // call.
    qsizetype requestCount() const { return controller->requests().size(); }
    // Needs at least one recorded request, because back() on an empty list is undefined.
    const SimulatedRequest& lastRequest() const { return controller->requests().back(); }

    // Has to stay above the clients: members are initialised in declaration order, and each client
    // below is given this pointer. They are all built before the constructor body logs in.
    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    std::shared_ptr<infra::GroupRestApi> groupApi = std::make_shared<infra::GroupRestApi>(caller, apiUtils);
    std::shared_ptr<infra::ScenesRestApi> sceneApi = std::make_shared<infra::ScenesRestApi>(caller, apiUtils);
    std::shared_ptr<infra::DeviceRestApi> deviceApi
        = std::make_shared<infra::DeviceRestApi>(caller, apiUtils);
    std::shared_ptr<infra::SensorGroupRestApi> sensorGroupApi
        = std::make_shared<infra::SensorGroupRestApi>(caller, apiUtils);
    std::shared_ptr<infra::TaskModuleRestApi> taskModuleApi
        = std::make_shared<infra::TaskModuleRestApi>(caller, apiUtils);
    std::shared_ptr<infra::RestShowChildrenApi> showChildrenApi
        = std::make_shared<infra::RestShowChildrenApi>(caller, apiUtils);
};

} // namespace test
