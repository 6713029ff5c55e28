#pragma once

#include "presentation/utils/routes/page_route_info.h"

namespace ui::routes {

// The route names; every navigation names one of them.
inline const QString acceptanceProtocol = QStringLiteral("AcceptanceProtocolRoute");
inline const QString backups = QStringLiteral("BackupsRoute");
inline const QString connection = QStringLiteral("ConnectionRoute");
inline const QString dashboard = QStringLiteral("DashboardRoute");
inline const QString dashboardTab = QStringLiteral("DashboardTabRouter");
inline const QString deviceAssignments = QStringLiteral("DeviceAssignmentsRoute");
inline const QString deviceInterfaceDetails = QStringLiteral("DeviceInterfaceDetailsRoute");
inline const QString deviceInterfaceOverview = QStringLiteral("DeviceInterfaceOverviewRoute");
inline const QString devicesTab = QStringLiteral("DevicesTabRouter");
inline const QString empty = QStringLiteral("EmptyRouter");
inline const QString eventConfiguration = QStringLiteral("EventConfigurationRoute");
inline const QString floorPlanGroupDetails = QStringLiteral("FloorPlanGroupDetailsRoute");
inline const QString groupDetails = QStringLiteral("GroupDetailsRoute");
inline const QString importPreview = QStringLiteral("ImportPreviewRoute");
inline const QString imprint = QStringLiteral("ImprintRoute");
inline const QString inputDetails = QStringLiteral("InputDetailsRoute");
inline const QString inputOverview = QStringLiteral("InputOverviewRoute");
inline const QString inputSettings = QStringLiteral("InputSettingsRoute");
inline const QString inputsTab = QStringLiteral("InputsTabRouter");
inline const QString sessionRoot = QStringLiteral("QuorvaneSessionRootRoute");
inline const QString more = QStringLiteral("MoreRoute");
inline const QString moreTab = QStringLiteral("MoreTabRouter");
inline const QString networkSettings = QStringLiteral("NetworkSettingsRoute");
inline const QString sceneConfiguration = QStringLiteral("SceneConfigurationRoute");
inline const QString sceneDetails = QStringLiteral("SceneDetailsRoute");
inline const QString sceneOverview = QStringLiteral("SceneOverviewRoute");
inline const QString scenesTab = QStringLiteral("ScenesTabRouter");
inline const QString scheduleDetails = QStringLiteral("ScheduleDetailsRoute");
inline const QString splash = QStringLiteral("SplashRoute");
inline const QString structureImport = QStringLiteral("StructureImportRoute");
inline const QString structureOverview = QStringLiteral("StructureOverviewRoute");
inline const QString structuresTab = QStringLiteral("StructuresTabRouter");
inline const QString userManagementDetails = QStringLiteral("UserManagementDetailsRoute");
inline const QString userManagementOverview = QStringLiteral("UserManagementOverviewRoute");

} // namespace ui::routes
