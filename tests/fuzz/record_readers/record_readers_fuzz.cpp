// Feeds every input that decodes as JSON to every wire-record reader. A reader may only succeed or
// throw one of the three read errors; what it reads must write back and read again to an equal
// record with the same hash and text form. Anything else (another exception, a crash, a sanitizer
// report) is a finding.

#include "infrastructure/light_management/device/dtos/device_type_info_list_dto.h"
#include "infrastructure/monitoring_cloud/connectivity_response.h"
#include "infrastructure/om_solo_connection/om_solo_user_details.h"
#include "infrastructure/rest_api/dto/backup/system_backup.h"
#include "infrastructure/rest_api/dto/device_information/dali_device_information_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_details_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_update_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_interfaces.h"
#include "infrastructure/rest_api/dto/device_interfaces/device_scan.h"
#include "infrastructure/rest_api/dto/device_interfaces/interface_device_scan.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/groups/group_information.h"
#include "infrastructure/rest_api/dto/groups/group_list.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_color_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_level_control.h"
#include "infrastructure/rest_api/dto/light_parameters/light_parameter_on_off.h"
#include "infrastructure/rest_api/dto/lights/light_list.h"
#include "infrastructure/rest_api/dto/migrations/is_structure_migration_done_response.h"
#include "infrastructure/rest_api/dto/network/ethernet_settings.h"
#include "infrastructure/rest_api/dto/network/network_client.h"
#include "infrastructure/rest_api/dto/network/network_hotspot.h"
#include "infrastructure/rest_api/dto/network/network_interfaces.h"
#include "infrastructure/rest_api/dto/ota_updates/ota_update.h"
#include "infrastructure/rest_api/dto/project_structure/project_list.h"
#include "infrastructure/rest_api/dto/record/json_decoding.h"
#include "infrastructure/rest_api/dto/responses/resource_id_response.h"
#include "infrastructure/rest_api/dto/scene_callers/scene_caller_list.h"
#include "infrastructure/rest_api/dto/scenes/scene_list.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group_list.h"
#include "infrastructure/rest_api/dto/sensors/sensor_list.h"
#include "infrastructure/rest_api/dto/session/session_dto.h"
#include "infrastructure/rest_api/dto/switches/switch_list.h"
#include "infrastructure/rest_api/dto/system_info/location.h"
#include "infrastructure/rest_api/dto/system_info/system_information.h"
#include "infrastructure/rest_api/dto/task_modules/automatic_light_control_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/automatic_light_control_specific_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_list.h"
#include "infrastructure/rest_api/dto/users/user_list.h"
#include "infrastructure/rest_api/dto/zero_confs/zero_conf.h"
#include "infrastructure/stored_autocomplete_options/stored_ip_autocomplete_options.h"
#include "infrastructure/stored_credentials/oauth_tokens.h"
#include "sample_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, std::string_view record)
{
    std::fprintf(stderr, "%s: %.*s\n", what, int(record.size()), record.data());
    std::abort();
}

// A record with read-only keys (the tags of project floors and rooms) loses them when written, so its text
// form is compared only from the first write-back on.
template <typename T, bool writesEveryKey = true> void readWriteRead(const dto::Json& input)
{
    const std::string_view name = dto::detail::rootName<T>();
    T record;
    try {
        record = dto::fromJson<T>(input);
    } catch (const dto::JsonTypeError&) {
        return;
    } catch (const dto::JsonFormatError&) {
        return;
    } catch (const dto::EnumArgumentError&) {
        return;
    }
    const std::string written = dto::toJson(record).dump();
    const T again = dto::fromJson<T>(dto::decodeJson(written));
    if (!(again == record))
        fail("read after write differs", name);
    if (qHash(again) != qHash(record))
        fail("equal records hash differently", name);
    const QString expectedText = writesEveryKey
        ? dto::toText(record)
        : dto::toText(dto::fromJson<T>(dto::decodeJson(dto::toJson(again).dump())));
    if (dto::toText(again) != expectedText)
        fail("equal records print differently", name);
    if (dto::toJson(again).dump() != written)
        fail("second write differs", name);
}

// The DALI information reader walks paths of its own: it either reads or reports a type error, and what it
// reads compares, hashes and prints like itself.
void readDaliDeviceInformation(const dto::Json& input)
{
    try {
        const dto::DaliDeviceInformationList list = dto::DaliDeviceInformationList::fromJson(input);
        const dto::DaliDeviceInformationList copy(list.deviceInformations());
        if (!(copy == list) || qHash(copy) != qHash(list) || copy.toString() != list.toString())
            fail("copy differs", "DaliDeviceInformationList");
    } catch (const dto::JsonTypeError&) {
    }
}

template <typename... Records> void readAll(const dto::Json& input)
{
    (readWriteRead<Records>(input), ...);
}

template <typename... Records> void readAllDroppingReadOnlyKeys(const dto::Json& input)
{
    (readWriteRead<Records, false>(input), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dto::Json input = dto::Json::parse(data, data + size, nullptr, false);
    if (input.is_discarded())
        return 0;
    readAll<dto::SystemInformation, dto::Hardware, dto::Application, dto::FeatureFile, dto::Plugin,
        dto::OperatingSystem, dto::Memory, dto::Location, dto::ZeroConf, dto::AvahiService, dto::TxtRecord,
        dto::OtaUpdate, dto::UserList, dto::User, dto::EventSupport, dto::SystemBackup, dto::SessionDto,
        dto::IsStructureMigrationDoneResponse, dto::EthernetSettings, dto::EthernetAddress,
        dto::NetworkHotspot, dto::HotspotClient, dto::NetworkClientData, dto::AvailableNetwork,
        dto::NetworkInterfacesData, dto::NetworkInterface, dto::NetworkInterfaceAddressEntry,
        dto::NetworkInterfaceMode, dto::NetworkInterfaceModeConfig, dto::cloud::ConnectivityResponse,
        dto::OAuthTokens, dto::OmSoloUserDetails, dto::IpAutoCompleteOptions>(input);
    // Light management.
    readAll<dto::LightParameterOnOff, dto::LightParameterLevelControl, dto::LightParameterColorControl,
        dto::LightList, dto::Light, dto::GroupList, dto::GroupInformation, dto::GroupInformationSceneMemory,
        dto::SceneList, dto::Scene, dto::SceneCallerList, dto::SceneCaller, dto::SwitchCaller,
        dto::SwitchList, dto::Switch, dto::SensorList, dto::Sensor, dto::SensorExtendedTechnologyInfo,
        dto::SensorGroupList, dto::SensorGroup>(input);
    // Building structure.
    readAll<dto::Geometry, dto::Vector, dto::DevicePosition, dto::ResourceIdResponse>(input);
    readAllDroppingReadOnlyKeys<dto::ProjectList, dto::Project, dto::Floor, dto::Room>(input);
    // Task modules.
    readAll<dto::TaskModule, dto::TaskModuleList, dto::TaskModuleScene, dto::TaskModuleSceneMemory,
        dto::Value, dto::MinMaxValue, dto::MinMaxActiveValue, dto::Eventing, dto::Event,
        dto::AutomaticLightControlGeneralParameters, dto::AutomaticLightControlSpecificParameters,
        dto::QuorvaneBaseLight, dto::DimToLevel, dto::OutputScene, dto::ColorSequence>(input);
    // DALI lines, gateways, scans, device information and device types.
    readAll<dto::DaliInterfaces, dto::DaliInstance, dto::DaliEthernetInterfaceDetailsList,
        dto::DaliEthernetInterfaceDetails, dto::DaliEthernetInterfaceUpdateList,
        dto::DaliEthernetInterfaceUpdateFirmware, dto::DaliEthernetInterfaceUpdateGateway,
        dto::InterfaceDeviceScan, dto::SpecificDeviceCount, dto::DeviceScan, dto::Item,
        dto::DaliDeviceInformation, dto::DaliAddress, dto::DeviceTypeInfoListDto, dto::DeviceTypeInfoDto>(
        input);
    readDaliDeviceInformation(input);
    // The engine's own features: enum tables, unions with and without fallback, maps, untyped values.
    readAll<dto::sample::Sample, dto::sample::StrictUnit, dto::sample::Holder, dto::sample::Value,
        dto::sample::Shape>(input);
    return 0;
}
