/*
 * Supplies the tests of buildings with a repository, its converter and the device data both depend
 * on, all over one simulated login. The constructor loads devices and device types but not the
 * buildings, so a test of the repository has to reload it first. Expected values come from the
 * controller's stored resources, not from the repository's own set.
 */
#pragma once

#include "infrastructure/light_management/building_structure/rest_building_repository.h"
#include "infrastructure/light_management/device/dtos/device_type_info_list_dto.h"
#include "infrastructure/light_management/device_repositories/device_repositories_fixture.h"
#include "infrastructure/light_management/device_types/rest_device_type_info_repository.h"
#include "infrastructure/rest_api/dto/project_structure/project_list.h"
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"
#include "infrastructure/rest_api/rest_api/structure_rest_api.h"

#include <ostream>

namespace domain {

// Lies in the namespace of Building, where GoogleTest looks for it by argument type.
inline void PrintTo(const Building& building, std::ostream* out)
{
    *out << building.toString().toStdString();
}

} // namespace domain

namespace test {

// The building repository and converter of one login on the realistic installation, with the logical
// devices and device types read.
class BuildingFixture : public DeviceRepositoriesFixture
{
protected:
    BuildingFixture()
    {
        valueOf(logicalDevices->findAll());
        valueOf(deviceTypeInfos->reload());
    }

    static domain::Name name(const char* text) { return DeviceRepositoriesFixture::name(text); }

    // The projects as the controller holds them, read back through the converter.
    foundation::OrderedSet<domain::Building> controllerBuildings()
    {
        // Reads the stored resource directly, without a request, so the call does not disturb the
        // requests a test counts.
        const auto list = controller->resources().get(QStringLiteral("rest/devices/structures/"));
        return converter->projectsToBuildings(dto::fromJson<dto::ProjectList>(*list).projects);
    }

    // The members below build on one another in this order; the converter and the repository share
    // these device types.
    std::shared_ptr<infra::RestDeviceTypeInfoRepository> deviceTypeInfos
        = std::make_shared<infra::RestDeviceTypeInfoRepository>(
            std::make_shared<infra::RestDeviceTypeInfoApi>(caller, apiUtils));
    std::shared_ptr<infra::BuildingProjectConverter> converter
        = std::make_shared<infra::BuildingProjectConverter>(logicalDevices, deviceTypeInfos);
    std::shared_ptr<infra::StructureRestApi> structureApi
        = std::make_shared<infra::StructureRestApi>(caller, apiUtils);
    std::shared_ptr<infra::RestBuildingRepository> repository
        = std::make_shared<infra::RestBuildingRepository>(structureApi, deviceTypeInfos, converter);
};

} // namespace test
