#include "application/floor_plan/floor_plan_service.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/device_types/device_type_info_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/location/location_service.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/registry/service_locator_error.h"
#include "infrastructure/event_management/i_event_manager.h"
#include "infrastructure/event_management/i_om_web_socket.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "registry_tables.h"
#include "support/controller/demo_installation.h"
#include "support/controller/simulated_event_socket.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <ranges>

namespace {

using foundation::RegistrationInfo;

// One row of the listing as the tables write it: scope, registered type (without namespace), instance name
// ("-" for none), lifetime.
QString rowOf(const RegistrationInfo& info)
{
    return QStringList({ info.scopeName, info.typeName.section(QStringLiteral("::"), -1),
                           info.instanceName.isEmpty() ? QStringLiteral("-") : info.instanceName,
                           foundation::toText(info.lifetime) })
        .join(u' ');
}

// Rows of the tables that the code did not register as tabled when this list was written (a row that is
// registered as tabled meanwhile passes): the import preview's holder and the inputs screens' variables,
// which stand elsewhere in the listing.
const QStringList notAsTabled {};

// Registrations beyond the tables, in the listing's order: the seams of this code base (time,
// certificate pins, desktop services, permissions, position, cloud, document and legal-notice settings,
// application state, keeping the display awake), the concrete firmware store beside its interface, the
// light-scene repository's concrete class; the record of the login.
const QStringList additions {
    "baseScope LocalFirmwareStorage - lazySingleton",
    "baseScope Clock - lazySingleton",
    "baseScope PermissionPlatform - lazySingleton",
    "baseScope PositionSource - lazySingleton",
    "baseScope DesktopServices - lazySingleton",
    "baseScope CertificatePinStore - lazySingleton",
    "baseScope CloudSettings - singleton",
    "baseScope CertificatePins - factory",
    "baseScope WebDocumentSettings - lazySingleton",
    "baseScope LegalNoticeSettings - lazySingleton",
    "baseScope AppLifecycle - lazySingleton",
    "baseScope KeepAwake - lazySingleton",
    "loggedIn RestLightSceneRepository - lazySingleton",
    "loggedIn Quorvane - singleton",
};

class RegistryListingTest : public test::light_management::LoggedInFixture
{
protected:
    void installInstallation() override { test::installDemoInstallation(*controller, persona); }

    QStringList listing() const
    {
        QStringList rows;
        for (const RegistrationInfo& info : registry.listing())
            rows.append(rowOf(info));
        return rows;
    }
};

TEST_F(RegistryListingTest, listsTheTablesInTheirOrderAndTheDocumentedAdditions)
{
    QStringList expected;
    for (const QString& row : test::registryTableRows()) {
        if (!notAsTabled.contains(row))
            expected.append(row);
    }
    // Each tabled row is taken once, in order; a row not registered as tabled that now is counts as
    // tabled; whatever else the listing holds is an addition.
    QStringList tabled;
    QStringList added;
    QStringList remaining = expected;
    for (const QString& row : listing()) {
        if (remaining.removeOne(row) || notAsTabled.contains(row))
            tabled.append(row);
        else
            added.append(row);
    }
    for (const QString& row : notAsTabled)
        tabled.removeOne(row);
    EXPECT_EQ(tabled, expected);
    EXPECT_EQ(added, additions);
}

TEST_F(RegistryListingTest, aFactoryGivesANewObjectPerRequestALazySingletonTheSameOne)
{
    const auto first = get<app::SessionHealthCubit>();
    const auto second = get<app::SessionHealthCubit>();
    EXPECT_NE(first, second);
    first->close();
    second->close();
    EXPECT_EQ(get<domain::GroupRepository>(), get<domain::GroupRepository>());
}

TEST_F(RegistryListingTest, rowsOfTheLoginFailWithTheRegistrysErrorBeforeLogin)
{
    const auto logout = test::runTask(connection->disconnect());
    ASSERT_TRUE(logout.finished && !logout.threw());
    try {
        get<domain::BuildingRepository>();
        ADD_FAILURE() << "resolved without a login";
    } catch (const foundation::ServiceLocatorError& error) {
        EXPECT_EQ(error.reason(), foundation::ServiceLocatorError::Reason::notRegistered);
    }
    EXPECT_NO_THROW(registry.get<infra::IGroupRestApi>(QStringLiteral("rest")));
    EXPECT_THROW(get<infra::IGroupRestApi>(), foundation::ServiceLocatorError);
}

// The end of a login with everything of it built: logout and reload.
class ScopeDropTest : public test::light_management::LoggedInFixture
{
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        events = std::make_unique<test::SimulatedEventSocket>(
            QHostAddress(controller->host()), test::TestCertificate::primary(), 1234);
    }

    // Builds every object of the scope that its drop disposes, with the event socket open.
    void buildEverything()
    {
        const auto found = test::valueOf(get<domain::LogicalDeviceRepository>()->findByIds(
            foundation::OrderedSet<QString>({ QStringLiteral("s11") })));
        ASSERT_EQ(found.size(), 1);
        const auto holder = std::make_shared<const domain::LogicalDeviceValue>(*found.begin());
        test::runTask(get<infra::IEventManager>()->subscribe(
            std::shared_ptr<const domain::LogicalDevice>(holder, &**holder)));
        ASSERT_TRUE(waitUntil([this] { return events->openConnections() == 1; }));
        get<app::FloorPlanService>();
        get<domain::StructureGroupRelations>();
        get<domain::GroupRepository>();
        get<app::IdentifyDevicesCubit>();
        get<domain::ScheduleRepository>();
        get<domain::BuildingRepository>();
        get<domain::DeviceTypeInfoRepository>();
        get<domain::LocationService>();
        get<app::StructureNotifier>();
    }

    // The logged-in scope's built objects that its drop gives to an action, in the order of the drop
    // (the reverse of the registration order).
    QStringList disposalOrder() const
    {
        QStringList order;
        for (const RegistrationInfo& info : registry.listing() | std::views::reverse) {
            if (info.scopeName == QStringLiteral("loggedIn") && info.disposedAtDrop && info.built)
                order.append(info.typeName.section(QStringLiteral("::"), -1));
        }
        return order;
    }

    std::unique_ptr<test::SimulatedEventSocket> events;
};

TEST_F(ScopeDropTest, aReloadDisposesEverythingOfTheLoginInTheTablesReverseOrderAndStartsAnew)
{
    buildEverything();
    EXPECT_EQ(disposalOrder(),
        QStringList(
            { "FloorPlanService", "StructureGroupRelations", "GroupRepository", "IdentifyDevicesCubit",
                "LogicalDeviceRepository", "ScheduleRepository", "BuildingRepository", "IEventManager",
                "DeviceTypeInfoRepository", "LocationService", "StructureNotifier", "IOmWebSocket" }));
    const auto identify = get<app::IdentifyDevicesCubit>();
    const auto caching = get<infra::IGroupRestApi>();
    const auto record = get<domain::Quorvane>();

    const auto reloaded = test::runTask(connection->reconnect());
    ASSERT_TRUE(reloaded.finished && !reloaded.threw());
    ASSERT_TRUE(connection->state().is<app::QuorvaneConnectionState::Authorized>());
    EXPECT_TRUE(waitUntil([this] { return events->openConnections() == 0; }))
        << "the event socket stayed open";
    EXPECT_TRUE(identify->isClosed());
    EXPECT_NE(get<app::IdentifyDevicesCubit>(), identify);
    EXPECT_NE(get<infra::IGroupRestApi>(), caching);
    EXPECT_EQ(get<domain::Quorvane>(), record);
}

TEST_F(ScopeDropTest, afterLogoutNothingOfTheLoginResolvesAndTheRootFloorPlanServiceAnswersAgain)
{
    buildEverything();
    const auto session = get<app::FloorPlanService>();
    const auto logout = test::runTask(connection->disconnect());
    ASSERT_TRUE(logout.finished && !logout.threw());
    EXPECT_TRUE(waitUntil([this] { return events->openConnections() == 0; }));
    EXPECT_THROW(get<domain::BuildingRepository>(), foundation::ServiceLocatorError);
    const auto root = get<app::FloorPlanService>();
    EXPECT_NE(root, session);
    EXPECT_EQ(get<app::FloorPlanService>(), root);
    const qsizetype requests = controller->requests().size();
    settle();
    EXPECT_EQ(controller->requests().size(), requests) << "the old login still talks to the controller";
}

} // namespace
