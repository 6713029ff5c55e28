#include "init/registration_order.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>
#include <limits>

namespace init {
namespace {

struct Row
{
    int number;
    const char* type;
    const char* instanceName = "";
};

using Ranks = QHash<QString, int>;

QString key(const QString& typeName, const QString& instanceName)
{
    return typeName.section(QStringLiteral("::"), -1) + u'|' + instanceName;
}

Ranks ranksOf(std::initializer_list<Row> rows)
{
    Ranks ranks;
    for (const Row& row : rows)
        ranks.insert(key(QString::fromLatin1(row.type), QString::fromLatin1(row.instanceName)), row.number);
    return ranks;
}

int rankIn(const Ranks& ranks, const QString& typeName, const QString& instanceName)
{
    return ranks.value(key(typeName, instanceName), std::numeric_limits<int>::max());
}

} // namespace

int rootRegistrationRank(const QString& typeName, const QString& instanceName)
{
    static const Ranks ranks = ranksOf({
        { 1, "SelectedDeviceInterfacesCubit" },
        { 2, "SelectedGroupsCubit" },
        { 3, "SelectedInputsCubit" },
        { 4, "SelectedLightsCubit" },
        { 5, "SelectedOutputCubit" },
        { 6, "SelectedScenesCubit" },
        { 7, "ConnectedQuorvaneInfoCubit" },
        { 8, "ScopeService" },
        { 9, "SessionInformation" },
        { 10, "FileSystemUtil" },
        { 11, "AssetFirmwareFilesHelper" },
        { 12, "DocumentsFirmwareFilesHelper" },
        { 13, "AppLinksHelper" },
        { 14, "LocationPermissionInvoker" },
        { 15, "StoragePermissionInvoker" },
        { 16, "SocketConnectionTester" },
        { 17, "DxfParser" },
        { 18, "HttpClientProvider" },
        { 19, "HclDefaultCurve" },
        { 20, "PreferenceStore" },
        { 21, "UuidService" },
        { 22, "EventBus" },
        { 23, "OmDialogs" },
        { 24, "FloorPlanService" },
        { 25, "NetworkConnectivity" },
        { 26, "WifiNetworkInfo" },
        { 27, "CommunicationMonitor" },
        { 28, "ZaVorovo" },
        { 29, "InputOverviewVariables" },
        { 30, "EditDevicePosition" },
        { 31, "BuildingStructureUploadCubit" },
        { 32, "GroupService" },
        { 33, "QuorvaneDiscoveryAdapter" },
        { 34, "FileOpener" },
        { 35, "Preferences" },
        { 36, "DeepLinkListener" },
        { 37, "WebBrowserAdapter" },
        { 38, "PermissionRationaleAdapter" },
        { 39, "EventScenesSelectionCubit" },
        { 40, "HclMigration" },
        { 41, "BackupExportCubit" },
        { 42, "LicenseTextsAdapter" },
        { 43, "UpdateFileServer" },
        { 44, "BasicLightingMigration" },
        { 45, "LocationCubit" },
        { 46, "DeviceAssignmentsCubit" },
        { 47, "Share" },
        { 48, "EventManagementCubit" },
        { 49, "ScheduleOverviewCubit" },
        { 50, "LocalFirmwareStorage" },
        { 51, "ChangelogAdapter" },
        { 52, "QuorvaneDiscoveryCubit" },
        { 53, "PlatformInfo" },
        { 54, "ImportPreviewCubit" },
        { 55, "ScenePreferences" },
        { 56, "BrightnessTypePreferences" },
        { 57, "SecureStorage" },
        { 58, "GroupSceneSettingsCubit" },
        { 59, "OAuth2Caller" },
        { 60, "BuildingStructureOverviewCubit" },
        { 61, "SourceIpAddressResolver" },
        { 62, "DeviceInterfaceSideSheetCubit" },
        { 63, "SimpleFileDownloader" },
        { 64, "ImportTargetSelectionCubit" },
        { 65, "FileImportTaskScanner" },
        { 66, "FloorPlanDetailsSheetCubit" },
        { 67, "ApiUtils" },
        { 68, "BuildingProjectConverter" },
        { 69, "PermissionRationaleCubit" },
        { 70, "DummyStoragePermissionInvoker" },
        { 71, "FloorPlanRendererCubit" },
        { 72, "QuorvaneInitialRepoLoader" },
        { 73, "EventConfigurationCubit" },
        { 74, "GroupAdapter" },
        { 75, "IRestCaller" },
        { 76, "BuildingStructureCustomizationCubit" },
        { 77, "DeviceAssignmentSheetCubit" },
        { 78, "INetworkRestApi" },
        { 79, "ScheduleDetailsCubit" },
        { 80, "ChangelogCubit" },
        { 81, "QuickguideCubit" },
        { 82, "WebBrowserCubit" },
        { 83, "ISensorGroupRestApi", "rest" },
        { 84, "ConnectionPreferences" },
        { 85, "RemoveFromRoomCubit" },
        { 86, "StructureFilterCubit" },
        { 87, "DataPreloadingCubit" },
        { 88, "IEventingRestApi" },
        { 89, "IDeviceInterfaceRestApi" },
        { 90, "OmbrixSoloApi" },
        { 91, "LicenseTextsCubit" },
        { 92, "TokenHandler" },
        { 93, "BasicSwitchService" },
        { 94, "RoomDetailsCubit" },
        { 95, "IWifiConnectionRepository" },
        { 96, "StructureFilterSideSheetCubit" },
        { 97, "DashboardFloorPlanCubit" },
        { 98, "BrightnessTypeCubit" },
        { 99, "IGroupRestApi", "rest" },
        { 100, "RemoteFirmwareAdapter" },
        { 101, "AcceptanceProtocolCreator" },
        { 102, "MonitoringCloudAccessAdapter" },
        { 103, "IDeviceTypeInfoRestApi" },
        { 104, "FilePicker" },
        { 105, "IDbMigrationRestApi" },
        { 106, "OmSoloConnectionAdapter" },
        { 107, "SceneConfigurationCubit" },
        { 108, "MonitoringCloudCubit" },
        { 109, "RestDeviceScanInformationAdapter" },
        { 110, "QuorvaneFirmwareDownloadService" },
        { 111, "BackupImportCubit" },
        { 112, "ISystemRestApi" },
        { 113, "WifiConnectionCubit" },
        { 114, "QuorvaneConnectionAdapter" },
        { 115, "BuildingStructureFileImportCubit" },
        { 116, "StructureDatabaseMigration" },
        { 117, "NetworkSettingsAdapter" },
        { 118, "OmSoloConnectionCubit" },
        { 119, "QuorvaneManagementAdapter" },
        { 120, "FirmwareDownloadCubit" },
        { 121, "QuorvaneConnectionService" },
        { 122, "UserRepository" },
        { 123, "UserManagementCubit" },
        { 124, "GetUsersCubit" },
        { 125, "QuorvaneManagementService" },
        { 126, "QuorvaneFirmwareUpdateAdapter" },
        { 127, "AcceptanceProtocolDataFetcher" },
        { 128, "AcceptanceProtocolCubit" },
        { 129, "QuorvaneFirmwareUpdateService" },
        { 130, "QuorvaneConfigurationResetCubit" },
        { 131, "FirmwareCopyCubit" },
        { 132, "QuorvaneConnectionCubit" },
    });
    return rankIn(ranks, typeName, instanceName);
}

int loggedInRegistrationRank(const QString& typeName, const QString& instanceName)
{
    static const Ranks ranks = ranksOf({
        { 1, "BackupConfigurationAdapter" },
        { 2, "IOmWebSocket" },
        { 3, "StructureNotifier" },
        { 4, "OmConnectionErrorDialogs" },
        { 5, "CommunicationBusyIdleCubit" },
        { 6, "GetQuorvaneCubit" },
        { 7, "NetworkSettingsCubit" },
        { 8, "IGroupRestApi" },
        { 9, "IStructureRestApi" },
        { 10, "ConfigurationMigrationAdapter" },
        { 11, "LocationService" },
        { 12, "BuildingFactory" },
        { 13, "DeviceTypeInfoRepository" },
        { 14, "GroupLightsManagementCubit" },
        { 15, "ISceneRestApi", "rest" },
        { 16, "ITaskModuleRestApi", "rest" },
        { 17, "ISensorGroupRestApi" },
        { 18, "IDeviceRestApi", "rest" },
        { 19, "SessionHealthCubit" },
        { 20, "IDeviceRestApi" },
        { 21, "ConfigurationMigrationCubit" },
        { 22, "IRestShowChildrenApi" },
        { 23, "IEventManager" },
        { 24, "FirmwareUpdateCubit" },
        { 25, "BuildingRepository" },
        { 26, "PhysicalDeviceRepository" },
        { 27, "ISceneRestApi" },
        { 28, "ITaskModuleRestApi" },
        { 29, "GetDeviceCountCubit" },
        { 30, "TaskModuleMapping" },
        { 31, "DeviceInterfaceRepository" },
        { 32, "ScheduleRepository" },
        { 33, "RestBasicSensorRepository" },
        { 34, "QuorvaneInitialConfigurationLoader" },
        { 35, "RestLightRepository" },
        { 36, "VirtualLightRepository" },
        { 37, "DeleteDevicesCubit" },
        { 38, "AggregatedGroupMapping" },
        { 39, "LightSceneAdapter" },
        { 40, "LogicalDeviceAdapter" },
        { 41, "RestDeviceScanStreamer" },
        { 42, "LightSceneRepository" },
        { 43, "DeviceInterfaceAdapter" },
        { 44, "CallerMapping" },
        { 45, "GatewayUpdateCubit" },
        { 46, "GetDeviceInterfaceCubit" },
        { 47, "LightSceneCreateService" },
        { 48, "RestBasicSwitchRepository" },
        { 49, "SceneManagementCubit" },
        { 50, "GetScenesCubit" },
        { 51, "LogicalDeviceRepository" },
        { 52, "IdentifyDevicesCubit" },
        { 53, "GetLogicalDevicesCubit" },
        { 54, "GetPhysicalDevicesCubit" },
        { 55, "GroupRepository" },
        { 56, "GroupParametersBloc" },
        { 57, "GetGroupsCubit" },
        { 58, "GroupManagementCubit" },
        { 59, "InputManagementCubit" },
        { 60, "GetUnassignedLightsCubit" },
        { 61, "GetGroupLightsCubit" },
        { 62, "AssignGroupsToSceneCubit" },
        { 63, "InputAssignmentCubit" },
        { 64, "DeviceInterfaceManagementBloc" },
        { 65, "StructureGroupRelations" },
        { 66, "FloorPlanService" },
    });
    return rankIn(ranks, typeName, instanceName);
}

} // namespace init
