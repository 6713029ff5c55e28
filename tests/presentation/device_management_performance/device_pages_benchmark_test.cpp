/*
 * Measures how long the device pages take to apply one state of the holder of the DALI lines, and
 * how long the overview takes to lay itself out when resized. The controller's store is filled
 * with many devices or lanes before the login, so the pages load them from the start. Two
 * listeners on the holder's stream enclose those of the pages: the first, added before a page
 * opens, starts the clock, and the second, added once the page is up, reads it. The order of these
 * subscriptions is what gives the figures their meaning. Medians are printed and held to a limit
 * of 250 ms.
 */
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/controller/demo_installation.h"
#include "support/controller/transport_fixture.h"
#include "support/ui/screen/screen_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <iostream>

namespace {

using test::ResourceStore;
using Json = ResourceStore::Json;

// Lights on "line1" besides the demo's, so that the line holds 64 devices.
constexpr int addedLights = 58;
// Each gateway has two ports, which makes the 32 lanes of the overview.
constexpr int gateways = 16;
// An odd number, so that the median is a measured value: the fifth of nine.
constexpr int rounds = 9;

// Extends the list of lights already in the store, which must exist, and adds the two resources
// each light needs: its own entry and that of its DALI device. The list is written back once,
// after the loop.
void addLights(ResourceStore& store)
{
    Json list = *store.get(QStringLiteral("rest/devices/lights"));
    for (int i = 0; i < addedLights; ++i) {
        const std::string id = "bl" + std::to_string(i);
        // Light and device refer to each other: the light's `technologyInfo` holds this path, and
        // the device's `publicUrl` leads back to the light. Device numbers run from 10 to 67.
        const std::string tech = "rest/mods/dali/interfaces/line1/devices/" + std::to_string(10 + i);
        // Even indices become on/off lights and odd ones dimmable, so `bl0` is on/off and `bl1`
        // dimmable. With `i % 7 == 0` below, nine of the 58 report a lamp failure.
        const Json light = { { "id", id }, { "type", i % 2 ? "dimmablelight" : "onofflight" },
            { "name", "Light " + id }, { "url", "rest/devices/lights/" + id }, { "virtual", false },
            { "technologyInfo",
                { { "type", "DaliDevice" }, { "location", "External" }, { "url", tech },
                    { "interfaceId", "line1" }, { "deviceId", std::to_string(10 + i) } } } };
        list["devices"].push_back(light);
        store.set(QString::fromStdString("rest/devices/lights/" + id), light);
        store.set(QString::fromStdString(tech),
            { { "daliAddress", { { "address", 10 + i }, { "is24bit", false } } },
                { "deviceIsReachable", true }, { "lampFailure", i % 7 == 0 },
                { "publicUrl", "rest/devices/lights/" + id } });
    }
    // Counted from the finished array, so the number agrees with the entries that were there
    // before as well as the added ones.
    list["deviceCount"] = list["devices"].size();
    store.set(QStringLiteral("rest/devices/lights"), list);
}

// Replaces the interface list and both ethernet lists instead of extending them, so the overview
// shows these lanes and no others; the test's exact tile count depends on that.
void addLanes(ResourceStore& store)
{
    Json lines = Json::array();
    Json inUse = Json::array();
    for (int gateway = 0; gateway < gateways; ++gateway) {
        for (int port : { 9001, 9002 }) {
            // A MAC address takes 17 characters, and the terminator fills the last place.
            char mac[18];
            std::snprintf(mac, sizeof mac, "00:AB:00:00:%02X:01", gateway);
            // The id carries the same bytes as the MAC address, in lower case and without colons:
            // gateway 15 is `0F` there and `0f` here. The port at the end tells the two lanes of a
            // gateway apart.
            std::string lineId = "eth_00ab0000"
                + QStringLiteral("%1").arg(gateway, 2, 16, QLatin1Char('0')).toStdString() + "01_"
                + std::to_string(port);
            lines.push_back({ { "baseTechUrl", "rest/mods/dali/interfaces/" + lineId },
                { "busShortCircuit", "false" }, { "connectionState", "connected" },
                { "daliInstanceType", "ethernet" }, { "setupInformation", "" } });
            inUse.push_back({ { "name", "Gateway " + std::to_string(gateway) }, { "currentlyInUse", true },
                { "currentlyInUseBy", "" }, { "ipAddress", "192.0.2." + std::to_string(100 + gateway) },
                { "port", port }, { "macAddress", mac }, { "manualEntry", false },
                { "baseTechUrl", "rest/mods/dali/interfaces/" + lineId }, { "hostname", "" } });
            // Every lane gets a scan resource of its own that is not running.
            store.set(QString::fromStdString("rest/mods/dali/interfaces/" + lineId + "/busscan"),
                { { "active", false }, { "foundDevices", 0 }, { "mode", "PartialScan" }, { "progress", 100 },
                    { "specificDeviceCount", { { "lights", 0 }, { "sensors", 0 }, { "switches", 0 } } },
                    { "doubleAddressingDetected", false }, { "doubleAddressingDetection", false } });
        }
    }
    store.set(QStringLiteral("rest/mods/dali/interfaces"),
        { { "daliInstancesCount", lines.size() }, { "daliInstancesFoundCount", 0 },
            { "daliInstances", lines } });
    store.set(QStringLiteral("rest/mods/dali/ethernet"),
        { { "availableInstances", inUse }, { "interfacesInUse", inUse } });
}

// Takes the list by value, so sorting leaves the caller's order alone. With an even number of
// values the upper of the two middle ones is returned, and an empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

class DevicePagesBenchmark : public test::ScreenFixture
{
protected:
    // Replaces the fixture's controller, so it has to run before anything is added to the store
    // and before the login; whatever the former store held is gone. The new controller is built
    // before the old one is destroyed, so both exist for a moment.
    void presentApex()
    {
        persona = test::Persona::apexSuperuser();
        controller = std::make_unique<test::SimulatedController>(
            test::TransportFixture::nextProcessLoopbackAddress(), test::TestCertificate::primary(), 8443);
        test::installDemoInstallation(*controller, persona);
    }
    // Logs in and keeps a listener on the lines' holder that comes before the pages' own; the pages open in a
    // window of `size`.
    void logInAndWatch(QSize size = startWindowSize)
    {
        logInToSessionRoot();
        // Resized before the page opens, so the first tiles are already built for this window
        // size.
        root().resize(size);
        m_interfaces = ui::HolderProvider::read<app::GetDeviceInterfaceCubit>(*sessionRoot());
        // `start` also restarts a running clock, so each state is timed from zero.
        m_before = m_interfaces->stream().listen([this](const auto&) { m_clock.start(); });
        QTest::mouseClick(find(QStringLiteral("DevicesPageIcon")), Qt::LeftButton);
    }
    // The time the page took for each of the next states of the lines' holder that `publish` causes.
    double applyTime(const std::function<void()>& publish)
    {
        QList<double> times;
        bool applied = false;
        // Subscribed when the page is already listening, so by the time this runs the page's
        // listeners have had the state, and the elapsed time is theirs. It captures locals by
        // reference and must not outlive this call.
        const foundation::StreamSubscription after = m_interfaces->stream().listen([&](const auto&) {
            times.append(double(m_clock.nsecsElapsed()) / 1e6);
            applied = true;
        });
        for (int round = 0; round < rounds; ++round) {
            // Cleared before publishing, because a state that arrived during `publish` itself
            // would otherwise be missed. A round that times out fails the test but does not end
            // the loop.
            applied = false;
            publish();
            EXPECT_TRUE(waitUntil([&] { return applied; }));
        }
        return median(times);
    }
    // The lines in use according to the current state; the set is empty while the holder is in any
    // state other than loaded.
    app::GetDeviceInterfaceCubit::Interfaces usedLines() const
    {
        app::GetDeviceInterfaceCubit::Interfaces lines;
        if (const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&m_interfaces->state())) {
            for (const app::DeviceInterfaceState& row : loaded->usedInterfaceStates)
                lines.insert(row.deviceInterface);
        }
        return lines;
    }
    // Asks for the lines already shown, so the content stays the same and only the cost of
    // applying a state is measured. The reload is not awaited, which is why `applyTime` waits for
    // the state.
    void republish() { foundation::fireAndForget(m_interfaces->reloadDeviceInterfacesById(usedLines())); }

    std::shared_ptr<app::GetDeviceInterfaceCubit> m_interfaces;
    // Declared after `m_interfaces`, so it is destroyed before the holder it listens to.
    foundation::StreamSubscription m_before;
    QElapsedTimer m_clock;
};

TEST_F(DevicePagesBenchmark, detailsPageOfA64DeviceLineAppliesAPollState)
{
    addLights(controller->resources());
    // Low enough that the lower rows of the line's tiles are out of sight.
    logInAndWatch(QSize(900, 400));
    // The demo's 3 lights and the 58 added ones make 61.
    ASSERT_TRUE(waitUntil(
        [this] {
            auto* title = find<ui::OmLabel>(QStringLiteral("LightsSectionTitle"));
            return title && title->text() == QStringLiteral("Luminaires (61)");
        },
        std::chrono::seconds(20)));
    const auto* lights = find<ui::WrappedTiles>(QStringLiteral("LightsSectionTiles"));
    EXPECT_LT(lights->tiles().size(), lights->tileCount())
        << "device tiles out of the window's sight were built";
    const double ms = applyTime([this] { republish(); });
    std::cout << "[ benchmark ] details page, line of 64 devices, one state: " << ms << " ms" << std::endl;
    EXPECT_LT(ms, 250.0);
}

TEST_F(DevicePagesBenchmark, overviewOf32LanesAppliesAPollStateAndLaysOutWhileResized)
{
    presentApex();
    addLanes(controller->resources());
    logInAndWatch();
    ASSERT_TRUE(waitUntil(
        [this] {
            auto* grid = find<ui::WrappedTiles>(QStringLiteral("InUseGrid"));
            return grid && grid->tileCount() == 2 * gateways;
        },
        std::chrono::seconds(20)));
    const auto* grid = find<ui::WrappedTiles>(QStringLiteral("InUseGrid"));
    EXPECT_LT(grid->tiles().size(), grid->tileCount()) << "lane tiles out of the window's sight were built";
    const double ms = applyTime([this] { republish(); });
    std::cout << "[ benchmark ] overview of 32 lanes, one state: " << ms << " ms" << std::endl;
    EXPECT_LT(ms, 250.0);

    QList<double> steps;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // The sizes alternate, 900 by 700 in even rounds and the start size in odd ones, because a
        // resize to the current size would cause no layout work.
        root().resize(round % 2 ? startWindowSize : QSize(900, 700));
        // Layout requests are posted, not handled within `resize`. Sending them here brings the
        // relayout into the measured span, while other kinds of posted events stay queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        steps.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::cout << "[ benchmark ] overview of 32 lanes, one relayout step while resized: " << median(steps)
              << " ms" << std::endl;
    EXPECT_LT(median(steps), 250.0);
}

} // namespace
