#include "application/quorvane_system/location/location_cubit.h"

#include "domain/platform/position_source.h"
#include "infrastructure/light_management/location/rest_location_service.h"
#include "infrastructure/platform_adapters/host_permission_adapter.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "state_recorder.h"
#include "support/controller/session_fixture.h"

#include <gtest/gtest.h>

namespace {

using app::LocationCubit;
using domain::LocationCoords;
using Json = test::ResourceStore::Json;

// Grants or refuses the location permission and counts how often it was asked.
class StandInPermissionPlatform : public infra::PermissionPlatform
{
public:
    domain::PermissionStatus status(domain::Permission) override
    {
        ++asked;
        return granted ? domain::PermissionStatus::granted : domain::PermissionStatus::permanentlyDenied;
    }
    bool shouldShowRequestRationale(domain::Permission) override { return false; }
    bool isServiceEnabled(domain::Permission) override { return true; }

    bool granted = true;
    int asked = 0;
};

// The position the platform would give.
class StandInPositionSource : public domain::PositionSource
{
public:
    std::optional<LocationCoords> lastKnownPosition() override { return lastKnown; }
    QCoro::Task<std::optional<LocationCoords>> currentPosition() override
    {
        ++currentAsked;
        co_return current;
    }

    std::optional<LocationCoords> lastKnown;
    std::optional<LocationCoords> current;
    int currentAsked = 0;
};

class LocationCubitTest : public test::SessionFixture
{
protected:
    LocationCubitTest()
    {
        present(test::Persona::wifiSuperuser());
        EXPECT_TRUE(test::runTask(connectAs(test::Persona::wifiSuperuser())).value.has_value());
    }

    // The controller stands at `coords` when the dialog opens.
    std::unique_ptr<LocationCubit> openAt(LocationCoords coords)
    {
        controller->resources().set(QStringLiteral("rest/system/location"),
            Json { { "latitude", coords.latitude() }, { "longitude", coords.longitude() } });
        EXPECT_FALSE(test::runTask(service->reload()).threw());
        takeRequests();
        return std::make_unique<LocationCubit>(service,
            std::make_shared<infra::LocationPermissionInvoker>(
                permissions, std::make_shared<infra::HostPermissionAdapter>()),
            positions);
    }
    std::optional<LocationCoords> request(LocationCubit& cubit, bool force)
    {
        return test::valueOf(cubit.request(force));
    }
    static QString provisionalAt(double latitude, double longitude)
    {
        return domain::LocationInfo(LocationCoords(latitude, longitude), foundation::Time(0, 0),
            foundation::Time(0, 0), foundation::Time(0, 0), foundation::Time(0, 0))
            .toString();
    }

    std::shared_ptr<infra::RestLocationService> service
        = std::make_shared<infra::RestLocationService>(systemApi);
    std::shared_ptr<StandInPermissionPlatform> permissions = std::make_shared<StandInPermissionPlatform>();
    std::shared_ptr<StandInPositionSource> positions = std::make_shared<StandInPositionSource>();
};

TEST_F(LocationCubitTest, AKnownPositionIsKeptUnlessTheUserAsksForThisComputersOwn)
{
    positions->lastKnown = LocationCoords(52.52, 13.405);
    auto cubit = openAt(LocationCoords(48.5, 11.25));
    test::StateRecorder<LocationCubit> states(*cubit);
    EXPECT_EQ(cubit->state(), service->state());

    EXPECT_EQ(request(*cubit, false), std::nullopt);
    EXPECT_EQ(permissions->asked, 0);
    EXPECT_TRUE(states.take().isEmpty());

    EXPECT_EQ(request(*cubit, true), LocationCoords(52.52, 13.405));
    EXPECT_GT(permissions->asked, 0);
    EXPECT_EQ(states.take(), QStringList({ provisionalAt(52.52, 13.405) }));
    EXPECT_TRUE(takeRequests().isEmpty());
}

TEST_F(LocationCubitTest, WhatTheProposalNeedsAndWhereItComesFrom)
{
    struct Row
    {
        const char* name;
        LocationCoords stored;
        bool granted;
        std::optional<LocationCoords> lastKnown;
        std::optional<LocationCoords> current;
        std::optional<LocationCoords> proposed;
        int currentAsked;
    };
    const Row rows[] = {
        { "unknown: latitude 0", LocationCoords(0.0, 11.25), true, LocationCoords(47.1, 8.2), std::nullopt,
            LocationCoords(47.1, 8.2), 0 },
        { "unknown: longitude 0", LocationCoords(48.5, 0.0), true, std::nullopt, LocationCoords(46.0, 7.5),
            LocationCoords(46.0, 7.5), 1 },
        { "no position at all", LocationCoords(0.0, 0.0), true, std::nullopt, std::nullopt, std::nullopt, 1 },
        { "permission refused", LocationCoords(0.0, 0.0), false, LocationCoords(47.1, 8.2), std::nullopt,
            std::nullopt, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        permissions->granted = row.granted;
        positions->lastKnown = row.lastKnown;
        positions->current = row.current;
        positions->currentAsked = 0;
        auto cubit = openAt(row.stored);
        const domain::LocationInfo before = cubit->state();

        EXPECT_EQ(request(*cubit, false), row.proposed);

        EXPECT_EQ(positions->currentAsked, row.currentAsked);
        if (row.proposed)
            EXPECT_EQ(cubit->state().toString(),
                provisionalAt(row.proposed->latitude(), row.proposed->longitude()));
        else
            EXPECT_EQ(cubit->state(), before);
    }
}

TEST_F(LocationCubitTest, AnUpdateIsWrittenAndShowsTheServicesSunTimes)
{
    positions->lastKnown = LocationCoords(52.52, 13.405);
    auto cubit = openAt(LocationCoords(0.0, 0.0));
    test::StateRecorder<LocationCubit> states(*cubit);
    ASSERT_TRUE(request(*cubit, false).has_value());

    EXPECT_FALSE(test::runTask(cubit->update(LocationCoords(52.52, 13.405))).threw());

    const domain::LocationInfo computed = infra::RestLocationService::infoFor(LocationCoords(52.52, 13.405));
    EXPECT_EQ(states.take(), QStringList({ provisionalAt(52.52, 13.405), computed.toString() }));
    EXPECT_NE(computed.sunriseMin(), foundation::Time(0, 0));
    EXPECT_EQ(takeRequests(), QStringList({ QStringLiteral("PUT rest/system/location") }));
    EXPECT_EQ(controller->resources().get(QStringLiteral("rest/system/location")),
        Json({ { "latitude", 52.52 }, { "longitude", 13.405 } }));
}

} // namespace
