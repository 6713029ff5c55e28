/*
 * Asks a service locator for each type in a hand-written list while a login is active, then checks
 * that the list names the same types as the registration tables. The fixture first runs the login
 * set-up and a load step, because some list entries need domain objects read from the
 * repositories. Each entry pairs a type name with a deferred lookup, so building the list does not
 * perform its lookups; the test body performs them one by one against the fixture's single
 * registry. Lookup failures are collected per entry without stopping, and the name comparison runs
 * after the last lookup.
 */
#include "application/changelog/changelog_cubit.h"
#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/floor_plan/floor_plan_service.h"
#include "application/import_preview/import_preview_cubit.h"
#include "application/license_texts/license_texts_cubit.h"
#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"
#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "application/light_management/building_structure/import/building_structure_upload_cubit.h"
#include "application/light_management/building_structure/import/import_target_selection_cubit.h"
#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "application/light_management/building_structure/room_details/room_details_cubit.h"
#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "application/light_management/device_assignment_sheet/device_assignment_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/edit_device_position.h"
#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/delete_devices_cubit.h"
#include "application/light_management/device_management/get_device_count_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "application/light_management/group_management/get_group_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_management_cubit.h"
#include "application/light_management/scene_management/assign_groups_to_scene_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/group_scene_settings_cubit.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "application/light_management/schedule_management/event_configuration_cubit.h"
#include "application/light_management/schedule_management/event_scenes_selection_cubit.h"
#include "application/light_management/schedule_management/schedule_details_cubit.h"
#include "application/light_management/schedule_management/schedule_overview_cubit.h"
#include "application/light_management/selection_cubits/selected_device_interfaces_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "application/light_management/selection_cubits/selected_lights_cubit.h"
#include "application/light_management/selection_cubits/selected_output_cubit.h"
#include "application/light_management/selection_cubits/selected_scenes_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "application/light_management/utils/brightness_type/brightness_type_preferences.h"
#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "application/quickguide/quickguide_cubit.h"
#include "application/quorvane_system/backup/backup_export_cubit.h"
#include "application/quorvane_system/backup/backup_import_cubit.h"
#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"
#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_copy_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"
#include "application/quorvane_system/location/location_cubit.h"
#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/permission_rationale_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "application/quorvane_system/scope_service.h"
#include "application/quorvane_system/session/communication_busy_idle_cubit.h"
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "application/web_browser/web_browser_cubit.h"
#include "domain/acceptance_protocol/acceptance_protocol_creator.h"
#include "domain/acceptance_protocol/acceptance_protocol_data_fetcher.h"
#include "domain/backup/backup_configuration_adapter.h"
#include "domain/light_management/building_structure/building_factory/building_factory.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/building_structure/dxf_import/file_import_task_scanner.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/device_types/device_type_info_repository.h"
#include "domain/light_management/group/group_adapter.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_scene/light_scene_adapter.h"
#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/location/location_service.h"
#include "domain/light_management/logical_device/basic_switch_service.h"
#include "domain/light_management/logical_device/logical_device_adapter.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "domain/platform/changelog_adapter.h"
#include "domain/platform/deep_link_listener.h"
#include "domain/platform/file_opener.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/license_texts_adapter.h"
#include "domain/platform/permission_rationale_adapter.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/preferences.h"
#include "domain/platform/share.h"
#include "domain/platform/simple_file_downloader.h"
#include "domain/platform/web_browser_adapter.h"
#include "domain/platform/wifi_connection_repository.h"
#include "domain/quorvane_system/error_handling/session_information.h"
#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_service.h"
#include "domain/quorvane_system/migration/configuration_migration_adapter.h"
#include "domain/quorvane_system/network_settings/network_settings_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_adapter.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "foundation/events/event_bus.h"
#include "infrastructure/backup/file_system_util.h"
#include "infrastructure/configuration_migration/basic_lighting_migration.h"
#include "infrastructure/configuration_migration/hcl_migration.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"
#include "infrastructure/event_management/i_event_manager.h"
#include "infrastructure/event_management/i_om_web_socket.h"
#include "infrastructure/firmware_update/asset_firmware_files_helper.h"
#include "infrastructure/firmware_update/documents_firmware_files_helper.h"
#include "infrastructure/firmware_update/file_server/update_file_server.h"
#include "infrastructure/firmware_update/local_firmware_storage.h"
#include "infrastructure/light_management/building_structure/building_project_converter.h"
#include "infrastructure/light_management/device_interfaces/rest_device_scan_information_adapter.h"
#include "infrastructure/light_management/device_interfaces/rest_device_scan_streamer.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_parser.h"
#include "infrastructure/light_management/logical_device/rest_basic_sensor_repository.h"
#include "infrastructure/light_management/logical_device/rest_basic_switch_repository.h"
#include "infrastructure/light_management/logical_device/rest_light_repository.h"
#include "infrastructure/monitoring_cloud/token_handler.h"
#include "infrastructure/om_solo_connection/om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/oauth2_caller.h"
#include "infrastructure/ombrix_solo/ombrix_solo_api.h"
#include "infrastructure/platform_adapters/app_links_helper.h"
#include "infrastructure/platform_adapters/connectivity/network_connectivity.h"
#include "infrastructure/platform_adapters/connectivity/socket_connection_tester.h"
#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"
#include "infrastructure/platform_adapters/connectivity/wifi_network_info.h"
#include "infrastructure/platform_adapters/dummy_storage_permission_invoker.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "infrastructure/platform_adapters/preference_store.h"
#include "infrastructure/quorvane_connection/http_client_provider.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"
#include "infrastructure/rest_api/aggregated_group/hcl_default_curve.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_db_migration_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_type_info_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_eventing_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_network_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_rest_show_children_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_structure_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "infrastructure/stored_credentials/secure_storage.h"
#include "misc/logger.h"
#include "misc/uuid_service.h"
#include "presentation/inputs/input_overview_variables.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"
#include "presentation/utils/om_widgets/dialogs/om_dialogs.h"
#include "registry_tables.h"
#include "support/controller/realistic_installation.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// One row of the tables and how a screen or service asks for it.
struct Row
{
    // Label used twice: as the prefix of failure messages and as the key compared with the tables.
    // It is plain text beside the template argument, and the compiler does not tie the two
    // together, so renaming a class means changing both the template argument and this string in
    // its row.
    QString type;
    // Deferred lookup with the concrete type erased to shared_ptr<void>, which lets unrelated
    // classes sit in one QList. The erased pointer still destroys the object as its real type. The
    // locator is a parameter, not a capture, so a row holds no reference to the fixture's registry
    // and does nothing until the test calls it.
    std::function<std::shared_ptr<void>(foundation::ServiceLocator&)> resolve;
};

// Makes a row for a type that is looked up without arguments. T cannot be deduced from the
// parameters, so callers must spell it out. The optional second parameter picks a named
// registration: row<infra::IGroupRestApi>("IGroupRestApi", "rest" as a QString) and the same call
// without the name become two separate lookups that carry the same label.
template <typename T> Row row(const char* type, const QString& instanceName = {})
{
    // The braces fill Row in declaration order, label first and lookup second, so reordering the
    // fields of Row breaks this line. Latin-1 maps each byte to one character, so ASCII class
    // names arrive unchanged and can equal the names cut from the tables. The lambda that follows
    // captures the instance name by value because it runs long after this function's parameters
    // are gone.
    return { QString::fromLatin1(type),
        [instanceName](foundation::ServiceLocator& registry) { return registry.get<T>(instanceName); } };
}

// Counterpart of row for types whose factory takes runtime arguments; it has no instance name. T
// is given explicitly and Args are deduced from the call, by value. That is why empty optionals
// are written with their full type in the list: std::optional<QString>() is passed on as that
// type, whereas std::nullopt would be deduced as std::nullopt_t.
template <typename T, typename... Args> Row rowWith(const char* type, Args... args)
{
    // The pack is captured by copy, so each row owns its arguments and stays valid after the
    // locals of rows() are destroyed. std::function needs a copyable callable, so a move-only
    // argument would not compile here. The lambda is not mutable, so getWith sees the arguments as
    // const, and calling a row again would pass the same values.
    return { QString::fromLatin1(type),
        [args...](foundation::ServiceLocator& registry) { return registry.getWith<T>(args...); } };
}

// Puts a list of names into a canonical order so that two lists can be compared regardless of how
// they were written down. Duplicates survive: B, A, B becomes A, B, B. The comparison at the end
// of the test relies on that, because several type names occur more than once.
QStringList sorted(QStringList names)
{
    // The list was taken by value and QStringList is implicitly shared, so the sort detaches first
    // and the caller's list keeps its order. The order is QString's own, case-sensitive by code
    // unit, so IOmWebSocket comes before IdentifyDevicesCubit. It only has to be the same for both
    // lists, not alphabetical to a reader.
    std::ranges::sort(names);
    // Returning a by-value parameter moves it, so no second copy of the strings is made.
    return names;
}

// Fixture that extends the shared login set-up with demo data and a load step, and supplies the
// list of lookups. The registry, the controller, get and settle are inherited. The order matters:
// the data must be installed and loaded before rows() is called, since rows() unwraps repository
// results without a fallback.
class RegistryResolutionTest : public test::light_management::LoggedInFixture
{
protected:
    // Override point of the base fixture; nothing in this class calls it directly, so the base
    // decides when it runs. What is installed here has to lead to a building b1, a room r1 and a
    // group g1 in the repositories once loading is done, because rows() looks up exactly these
    // ids. Changing the demo data means checking those three.
    void installInstallation() override
    {
        // Both installers receive the same controller object by reference, so the second adds to
        // what the first has set up and does not start from an empty one.
        test::installRealisticInstallation(*controller);
        test::installRealisticGroupsAndScenes(*controller);
    }

    // Runs in three steps that each depend on the one before: the base login, a check that it
    // succeeded, then the load. GoogleTest skips the test body when SetUp ends with a fatal
    // failure, so a broken login or load is reported once here and not again for each row.
    void SetUp() override
    {
        // Has to come first, because the get call below uses what the base fixture prepares.
        LoggedInFixture::SetUp();
        // An ASSERT that fails inside the base SetUp returns only from that function, and control
        // comes back here as if nothing had happened. Without this check the load would run on a
        // half-prepared fixture and bury the first error under later ones. Non-fatal failures do
        // not stop the set-up.
        if (HasFatalFailure())
            return;
        // Drives the asynchronous load to its end, with a limit of 20 seconds so that a load that
        // never completes fails the test and does not hang the run. The outcome is kept in a
        // variable because the next check needs two facts from it: whether it finished and whether
        // it threw.
        const auto loaded
            = test::runTask(get<domain::QuorvaneInitialRepoLoader>()->load(), std::chrono::seconds(20));
        // Completion is tested first and the && short-circuits, so threw() is asked only about a
        // task that has finished. A timeout gives finished == false and fails; a load that ended
        // with an exception gives finished == true and threw() == true and fails too. The check is
        // fatal because rows() cannot build its arguments from repositories that were not loaded.
        ASSERT_TRUE(loaded.finished && !loaded.threw());
    }

    // Every row, with arguments taken from the demo installation where a factory needs them.
    QList<Row> rows()
    {
        // The handle is kept for the two lookups that follow. It is obtained before the first row
        // is tried, so if this lookup fails, the error shows up while the list is being built and
        // not under the BuildingRepository row.
        const auto buildings = get<domain::BuildingRepository>();
        // value() is called with no check for an absent building, so b1 is a precondition of the
        // whole test. The local is later copied into the BuildingStructureCustomizationCubit row,
        // which needs a real building beside the import result.
        const domain::Building building = buildings->getById(QStringLiteral("b1")).value();
        // Looked up by its own id directly in the repository, not through the building above, so
        // nothing here requires r1 to lie in b1. It serves two rows in different forms:
        // RemoveFromRoomCubit takes the whole room, RoomDetailsCubit only its id.
        const domain::Room room = buildings->getRoomById(QStringLiteral("r1")).value();
        // Same precondition as for the building: g1 has to be present after loading.
        // FloorPlanDetailsSheetCubit is the row that takes this group.
        const domain::Group group = get<domain::GroupRepository>()->getById(QStringLiteral("g1")).value();
        // Built on the spot and not read from ScheduleRepository, so this line needs no schedule
        // in the demo data and s1 is not looked up here. EventConfigurationCubit and
        // ScheduleDetailsCubit both receive it, and each of the two rows keeps its own copy. The
        // name is made without validation, so there is no result to unwrap.
        const domain::Schedule schedule(
            domain::Name::withoutValidation(QStringLiteral("Mornings")), QStringLiteral("s1"), false, {});
        // A default-constructed result is enough, since the row only has to show that the cubit
        // can be made. A const object without an initializer compiles only while ImportResult
        // leaves no member uninitialized by default, so adding a plain int without a default value
        // to that type could break this line.
        const domain::ImportResult imported;
        // The order here is the order of the lookups, but it need not follow the tables, because
        // both name lists are sorted before they are compared. Repeats do count: FloorPlanService
        // stands here twice, and the interfaces that are also asked for under the name "rest"
        // appear once with and once without it, each adding its label again. A new registration
        // needs an entry here, through rowWith if its factory takes arguments and through row
        // otherwise.
        return {
            row<app::SelectedDeviceInterfacesCubit>("SelectedDeviceInterfacesCubit"),
            row<app::SelectedGroupsCubit>("SelectedGroupsCubit"),
            row<app::SelectedInputsCubit>("SelectedInputsCubit"),
            row<app::SelectedLightsCubit>("SelectedLightsCubit"),
            row<app::SelectedOutputCubit>("SelectedOutputCubit"),
            row<app::SelectedScenesCubit>("SelectedScenesCubit"),
            row<app::ConnectedQuorvaneInfoCubit>("ConnectedQuorvaneInfoCubit"),
            row<app::ScopeService>("ScopeService"),
            row<domain::SessionInformation>("SessionInformation"),
            row<infra::FileSystemUtil>("FileSystemUtil"),
            row<infra::AssetFirmwareFilesHelper>("AssetFirmwareFilesHelper"),
            row<infra::DocumentsFirmwareFilesHelper>("DocumentsFirmwareFilesHelper"),
            row<infra::AppLinksHelper>("AppLinksHelper"),
            row<infra::LocationPermissionInvoker>("LocationPermissionInvoker"),
            row<infra::StoragePermissionInvoker>("StoragePermissionInvoker"),
            row<infra::SocketConnectionTester>("SocketConnectionTester"),
            row<infra::DxfParser>("DxfParser"),
            row<infra::HttpClientProvider>("HttpClientProvider"),
            row<infra::HclDefaultCurve>("HclDefaultCurve"),
            row<infra::PreferenceStore>("PreferenceStore"),
            row<foundation::UuidService>("UuidService"),
            row<foundation::EventBus>("EventBus"),
            row<ui::OmDialogs>("OmDialogs"),
            row<app::FloorPlanService>("FloorPlanService"),
            row<infra::NetworkConnectivity>("NetworkConnectivity"),
            row<infra::WifiNetworkInfo>("WifiNetworkInfo"),
            row<infra::CommunicationMonitor>("CommunicationMonitor"),
            row<foundation::ZaVorovo>("ZaVorovo"),
            row<ui::InputOverviewVariables>("InputOverviewVariables"),
            row<app::EditDevicePosition>("EditDevicePosition"),
            row<app::BuildingStructureUploadCubit>("BuildingStructureUploadCubit"),
            row<domain::GroupService>("GroupService"),
            row<domain::QuorvaneDiscoveryAdapter>("QuorvaneDiscoveryAdapter"),
            row<domain::FileOpener>("FileOpener"),
            row<domain::Preferences>("Preferences"),
            row<domain::DeepLinkListener>("DeepLinkListener"),
            row<domain::WebBrowserAdapter>("WebBrowserAdapter"),
            row<domain::PermissionRationaleAdapter>("PermissionRationaleAdapter"),
            row<infra::HclMigration>("HclMigration"),
            row<app::BackupExportCubit>("BackupExportCubit"),
            row<domain::LicenseTextsAdapter>("LicenseTextsAdapter"),
            row<infra::UpdateFileServer>("UpdateFileServer"),
            row<infra::BasicLightingMigration>("BasicLightingMigration"),
            row<app::LocationCubit>("LocationCubit"),
            row<app::DeviceAssignmentsCubit>("DeviceAssignmentsCubit"),
            row<domain::Share>("Share"),
            row<app::EventManagementCubit>("EventManagementCubit"),
            row<app::ScheduleOverviewCubit>("ScheduleOverviewCubit"),
            row<infra::LocalFirmwareStorage>("LocalFirmwareStorage"),
            row<domain::ChangelogAdapter>("ChangelogAdapter"),
            row<app::QuorvaneDiscoveryCubit>("QuorvaneDiscoveryCubit"),
            row<domain::PlatformInfo>("PlatformInfo"),
            row<app::ImportPreviewCubit>("ImportPreviewCubit"),
            row<app::ScenePreferences>("ScenePreferences"),
            row<app::BrightnessTypePreferences>("BrightnessTypePreferences"),
            row<infra::SecureStorage>("SecureStorage"),
            row<app::GroupSceneSettingsCubit>("GroupSceneSettingsCubit"),
            row<infra::OAuth2Caller>("OAuth2Caller"),
            row<app::BuildingStructureOverviewCubit>("BuildingStructureOverviewCubit"),
            row<infra::SourceIpAddressResolver>("SourceIpAddressResolver"),
            row<app::DeviceInterfaceSideSheetCubit>("DeviceInterfaceSideSheetCubit"),
            row<domain::SimpleFileDownloader>("SimpleFileDownloader"),
            row<domain::FileImportTaskScanner>("FileImportTaskScanner"),
            row<infra::ApiUtils>("ApiUtils"),
            row<infra::BuildingProjectConverter>("BuildingProjectConverter"),
            row<app::PermissionRationaleCubit>("PermissionRationaleCubit"),
            row<infra::DummyStoragePermissionInvoker>("DummyStoragePermissionInvoker"),
            row<domain::QuorvaneInitialRepoLoader>("QuorvaneInitialRepoLoader"),
            row<domain::GroupAdapter>("GroupAdapter"),
            row<infra::IRestCaller>("IRestCaller"),
            row<infra::INetworkRestApi>("INetworkRestApi"),
            row<app::ChangelogCubit>("ChangelogCubit"),
            row<app::QuickguideCubit>("QuickguideCubit"),
            row<app::WebBrowserCubit>("WebBrowserCubit"),
            row<infra::ISensorGroupRestApi>("ISensorGroupRestApi", QStringLiteral("rest")),
            row<infra::ConnectionPreferences>("ConnectionPreferences"),
            row<app::StructureFilterCubit>("StructureFilterCubit"),
            row<app::DataPreloadingCubit>("DataPreloadingCubit"),
            row<infra::IEventingRestApi>("IEventingRestApi"),
            row<infra::IDeviceInterfaceRestApi>("IDeviceInterfaceRestApi"),
            row<infra::OmbrixSoloApi>("OmbrixSoloApi"),
            row<app::LicenseTextsCubit>("LicenseTextsCubit"),
            row<infra::TokenHandler>("TokenHandler"),
            row<domain::BasicSwitchService>("BasicSwitchService"),
            row<domain::IWifiConnectionRepository>("IWifiConnectionRepository"),
            row<app::DashboardFloorPlanCubit>("DashboardFloorPlanCubit"),
            row<app::BrightnessTypeCubit>("BrightnessTypeCubit"),
            row<infra::IGroupRestApi>("IGroupRestApi", QStringLiteral("rest")),
            row<domain::RemoteFirmwareAdapter>("RemoteFirmwareAdapter"),
            row<domain::AcceptanceProtocolCreator>("AcceptanceProtocolCreator"),
            row<domain::MonitoringCloudAccessAdapter>("MonitoringCloudAccessAdapter"),
            row<infra::IDeviceTypeInfoRestApi>("IDeviceTypeInfoRestApi"),
            row<domain::FilePicker>("FilePicker"),
            row<infra::IDbMigrationRestApi>("IDbMigrationRestApi"),
            row<infra::OmSoloConnectionAdapter>("OmSoloConnectionAdapter"),
            row<app::SceneConfigurationCubit>("SceneConfigurationCubit"),
            row<app::MonitoringCloudCubit>("MonitoringCloudCubit"),
            row<infra::RestDeviceScanInformationAdapter>("RestDeviceScanInformationAdapter"),
            row<domain::QuorvaneFirmwareDownloadService>("QuorvaneFirmwareDownloadService"),
            row<app::BackupImportCubit>("BackupImportCubit"),
            row<infra::ISystemRestApi>("ISystemRestApi"),
            row<app::WifiConnectionCubit>("WifiConnectionCubit"),
            row<domain::QuorvaneConnectionAdapter>("QuorvaneConnectionAdapter"),
            row<app::BuildingStructureFileImportCubit>("BuildingStructureFileImportCubit"),
            row<infra::StructureDatabaseMigration>("StructureDatabaseMigration"),
            row<domain::NetworkSettingsAdapter>("NetworkSettingsAdapter"),
            row<app::OmSoloConnectionCubit>("OmSoloConnectionCubit"),
            row<domain::QuorvaneManagementAdapter>("QuorvaneManagementAdapter"),
            row<app::FirmwareDownloadCubit>("FirmwareDownloadCubit"),
            row<domain::QuorvaneConnectionService>("QuorvaneConnectionService"),
            row<domain::UserRepository>("UserRepository"),
            row<app::UserManagementCubit>("UserManagementCubit"),
            row<app::GetUsersCubit>("GetUsersCubit"),
            row<domain::QuorvaneManagementService>("QuorvaneManagementService"),
            row<domain::QuorvaneFirmwareUpdateAdapter>("QuorvaneFirmwareUpdateAdapter"),
            row<domain::AcceptanceProtocolDataFetcher>("AcceptanceProtocolDataFetcher"),
            row<app::AcceptanceProtocolCubit>("AcceptanceProtocolCubit"),
            row<domain::QuorvaneFirmwareUpdateService>("QuorvaneFirmwareUpdateService"),
            row<app::QuorvaneConfigurationResetCubit>("QuorvaneConfigurationResetCubit"),
            row<app::FirmwareCopyCubit>("FirmwareCopyCubit"),
            row<app::QuorvaneConnectionCubit>("QuorvaneConnectionCubit"),
            row<domain::BackupConfigurationAdapter>("BackupConfigurationAdapter"),
            row<infra::IOmWebSocket>("IOmWebSocket"),
            row<app::StructureNotifier>("StructureNotifier"),
            row<ui::OmConnectionErrorDialogs>("OmConnectionErrorDialogs"),
            row<app::CommunicationBusyIdleCubit>("CommunicationBusyIdleCubit"),
            row<app::GetQuorvaneCubit>("GetQuorvaneCubit"),
            row<app::NetworkSettingsCubit>("NetworkSettingsCubit"),
            row<infra::IGroupRestApi>("IGroupRestApi"),
            row<infra::IStructureRestApi>("IStructureRestApi"),
            row<domain::ConfigurationMigrationAdapter>("ConfigurationMigrationAdapter"),
            row<domain::LocationService>("LocationService"),
            row<domain::BuildingFactory>("BuildingFactory"),
            row<domain::DeviceTypeInfoRepository>("DeviceTypeInfoRepository"),
            row<app::GroupLightsManagementCubit>("GroupLightsManagementCubit"),
            row<infra::ISceneRestApi>("ISceneRestApi", QStringLiteral("rest")),
            row<infra::ITaskModuleRestApi>("ITaskModuleRestApi", QStringLiteral("rest")),
            row<infra::ISensorGroupRestApi>("ISensorGroupRestApi"),
            row<infra::IDeviceRestApi>("IDeviceRestApi", QStringLiteral("rest")),
            row<app::SessionHealthCubit>("SessionHealthCubit"),
            row<infra::IDeviceRestApi>("IDeviceRestApi"),
            row<app::ConfigurationMigrationCubit>("ConfigurationMigrationCubit"),
            row<infra::IRestShowChildrenApi>("IRestShowChildrenApi"),
            row<infra::IEventManager>("IEventManager"),
            row<app::FirmwareUpdateCubit>("FirmwareUpdateCubit"),
            row<domain::BuildingRepository>("BuildingRepository"),
            row<domain::PhysicalDeviceRepository>("PhysicalDeviceRepository"),
            row<infra::ISceneRestApi>("ISceneRestApi"),
            row<infra::ITaskModuleRestApi>("ITaskModuleRestApi"),
            row<app::GetDeviceCountCubit>("GetDeviceCountCubit"),
            row<infra::TaskModuleMapping>("TaskModuleMapping"),
            row<domain::DeviceInterfaceRepository>("DeviceInterfaceRepository"),
            row<domain::ScheduleRepository>("ScheduleRepository"),
            row<infra::RestBasicSensorRepository>("RestBasicSensorRepository"),
            row<domain::QuorvaneInitialConfigurationLoader>("QuorvaneInitialConfigurationLoader"),
            row<infra::RestLightRepository>("RestLightRepository"),
            row<domain::VirtualLightRepository>("VirtualLightRepository"),
            row<app::DeleteDevicesCubit>("DeleteDevicesCubit"),
            row<infra::AggregatedGroupMapping>("AggregatedGroupMapping"),
            row<domain::LightSceneAdapter>("LightSceneAdapter"),
            row<domain::LogicalDeviceAdapter>("LogicalDeviceAdapter"),
            row<infra::RestDeviceScanStreamer>("RestDeviceScanStreamer"),
            row<domain::LightSceneRepository>("LightSceneRepository"),
            row<domain::DeviceInterfaceAdapter>("DeviceInterfaceAdapter"),
            row<infra::CallerMapping>("CallerMapping"),
            row<app::GatewayUpdateCubit>("GatewayUpdateCubit"),
            row<app::GetDeviceInterfaceCubit>("GetDeviceInterfaceCubit"),
            row<domain::LightSceneCreateService>("LightSceneCreateService"),
            row<infra::RestBasicSwitchRepository>("RestBasicSwitchRepository"),
            row<app::SceneManagementCubit>("SceneManagementCubit"),
            row<app::GetScenesCubit>("GetScenesCubit"),
            row<domain::LogicalDeviceRepository>("LogicalDeviceRepository"),
            row<app::IdentifyDevicesCubit>("IdentifyDevicesCubit"),
            row<app::GetLogicalDevicesCubit>("GetLogicalDevicesCubit"),
            row<app::GetPhysicalDevicesCubit>("GetPhysicalDevicesCubit"),
            row<domain::GroupRepository>("GroupRepository"),
            row<app::GroupParametersBloc>("GroupParametersBloc"),
            row<app::GetGroupsCubit>("GetGroupsCubit"),
            row<app::GroupManagementCubit>("GroupManagementCubit"),
            row<app::InputManagementCubit>("InputManagementCubit"),
            row<app::GetUnassignedLightsCubit>("GetUnassignedLightsCubit"),
            row<app::GetGroupLightsCubit>("GetGroupLightsCubit"),
            row<app::AssignGroupsToSceneCubit>("AssignGroupsToSceneCubit"),
            row<app::InputAssignmentCubit>("InputAssignmentCubit"),
            row<app::DeviceInterfaceManagementBloc>("DeviceInterfaceManagementBloc"),
            row<domain::StructureGroupRelations>("StructureGroupRelations"),
            row<app::FloorPlanService>("FloorPlanService"),
            rowWith<app::EventScenesSelectionCubit>(
                "EventScenesSelectionCubit", std::optional<domain::LightScene>()),
            rowWith<app::ImportTargetSelectionCubit>("ImportTargetSelectionCubit", std::optional<QString>()),
            rowWith<app::FloorPlanDetailsSheetCubit>("FloorPlanDetailsSheetCubit", group),
            rowWith<app::FloorPlanRendererCubit>("FloorPlanRendererCubit", app::FloorPlanRendererState()),
            rowWith<app::EventConfigurationCubit>(
                "EventConfigurationCubit", schedule, std::optional<domain::ScheduleEntry>()),
            rowWith<app::BuildingStructureCustomizationCubit>(
                "BuildingStructureCustomizationCubit", imported, building),
            rowWith<app::DeviceAssignmentSheetCubit>("DeviceAssignmentSheetCubit", QStringLiteral("p1")),
            rowWith<app::ScheduleDetailsCubit>("ScheduleDetailsCubit", schedule),
            rowWith<app::RemoveFromRoomCubit>("RemoveFromRoomCubit", room),
            rowWith<app::RoomDetailsCubit>("RoomDetailsCubit", room.id()),
            rowWith<app::StructureFilterSideSheetCubit>("StructureFilterSideSheetCubit", app::FilterParams()),
        };
    }
};

// A registration whose maker asks for something its scope cannot give fails only when a screen asks for it;
// here every row is asked for once during a login.
TEST_F(RegistryResolutionTest, everyRowOfTheTablesResolvesDuringALogin)
{
    // Gathers one label per row, repeats included, for the comparison after the loop.
    QStringList asked;
    // rows() runs once, before the first pass and outside the try block, so an exception while the
    // arguments are gathered ends the test as a whole and is not charged to a row. The returned
    // list lives until the loop is over. Taking each row by reference avoids copying its lookup
    // together with the captured building, room or schedule.
    for (const Row& row : rows()) {
        // Recorded before the attempt, so a row whose lookup fails still counts as listed.
        // Otherwise a single broken factory would cause a second, misleading failure in the
        // comparison with the tables.
        asked.append(row.type);
        // The try sits inside the loop so that one factory that throws costs only its own row and
        // the remaining rows are still tried. A single run then shows all rows that fail this way,
        // not just the first.
        try {
            // The macro evaluates its arguments once, so each row is resolved a single time. The
            // returned pointer is a temporary that dies with this statement: an object that
            // nothing else holds is destroyed right here, before the next row, so destructors are
            // exercised as well as constructors. Being an EXPECT, a null result is noted and the
            // loop goes on. All rows use the same registry, so they do not start from a fresh
            // state.
            EXPECT_NE(row.resolve(registry), nullptr) << row.type;
        } catch (const std::exception& e) {
            // Non-fatal, like the check above, so the loop continues. The message joins the label
            // and the exception text, for example "GroupAdapter: " followed by what(), which tells
            // which row failed when a deeply nested dependency is what actually threw.
            ADD_FAILURE() << row.type << ": " << e.what();
        }
    }
    // The other side of the comparison, built from the registration tables and independent of
    // whether any lookup succeeded.
    QStringList tabled;
    // Each table row is text with fields separated by single spaces, and section with 1, 1 cuts
    // out the second field, as counting starts at 0: "x Foo y" gives "Foo". Empty fields count, so
    // two spaces in a row would shift the result: "x  Foo" gives an empty string. A row without a
    // second field gives an empty string too and then shows up as a mismatch.
    for (const QString& tableRow : test::registryTableRows())
        tabled.append(tableRow.section(u' ', 1, 1));
    // Works in both directions: a type in the tables but not in the list fails, and so does a
    // listed type that has left the tables. Because repeats are kept, the number of entries per
    // name must agree as well: tables with A, B, B against a list with A, B are unequal. Only type
    // names are compared; an instance name such as "rest" plays a part in the lookup alone.
    EXPECT_EQ(sorted(asked), sorted(tabled)) << "the rows above follow the tables";
    // Placed after the last check and still inside the test body, so it runs before the fixture is
    // torn down. The checks above are non-fatal, so it is reached even when rows have failed.
    settle();
}

} // namespace
