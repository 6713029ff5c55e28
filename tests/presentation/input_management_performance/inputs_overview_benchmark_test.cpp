/*
 * Measures two times on a sensors tab with 200 tiles and prints their medians: from a pushed
 * motion to the repainted mark, and the handling of a new logical-device list. The store is filled
 * before the login, and openSensors waits until tiles, subscriptions and detail reads are
 * complete, so that this work does not fall into the measured time. For the list, one listener
 * subscribed before the tab starts the clock and another subscribed after it reads the clock,
 * which leaves the tab's own work in between. The times are printed and not checked against a
 * limit.
 */
#include "support/ui/screen/input_overview_fixture.h"

#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_sensors_tab.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/sensor_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/provider/holder_provider.h"
#include "support/own_time_clock.h"

#include <QEvent>

#include <algorithm>
#include <iostream>

namespace {

using namespace std::chrono_literals;
using Json = test::ResourceStore::Json;

// Motion sensors besides the demo's three sensor devices, so that the tab shows 200 tiles.
constexpr int addedSensors = 197;
// Has to stay the sum of addedSensors and the demo's sensors, 197 + 3, because openSensors waits
// for exactly this number of tiles.
constexpr int sensorTiles = 200;
// An odd number gives the median a true middle: of nine sorted values it is the one at index 4.
constexpr int rounds = 9;

// benchSensor builds the same id from a tile's description, so the prefix and the numbering have
// to change in both places.
std::string benchSensorId(int index)
{
    return "bs" + std::to_string(index);
}

// Each sensor with the line's record of it, which ends the session's reads of its details.
void addSensors(test::ResourceStore& store)
{
    const QString listPath = QStringLiteral("rest/devices/controls/sensors");
    // A copy that is extended in the loop and stored once at the end. The list has to exist in the
    // store already.
    Json list = *store.get(listPath);
    for (int i = 0; i < addedSensors; ++i) {
        const std::string id = benchSensorId(i);
        const std::string url = "rest/devices/controls/sensors/" + id;
        const std::string tech = "tech/bench/" + id;
        Json sensor { { "id", id }, { "type", "identifiablemotionsensor" },
            { "tags", Json::array({ "UserDescription=Bench " + std::to_string(i) }) },
            { "name", "Bench;MotionSensor 1" }, { "url", url },
            { "technologyInfo",
                { { "deviceId", std::to_string(20 + i) }, { "type", "DaliDevice" },
                    { "location", "External" }, { "url", tech }, { "interfaceId", "dali1" },
                    { "extendedDeviceId", tech } } } };
        // Added before motionDetected is set, so the list entry lacks that field and only the
        // sensor's own resource carries it.
        list["devices"].push_back(sensor);
        sensor["motionDetected"] = false;
        store.set(QString::fromStdString(url), sensor);
        store.set(QString::fromStdString(tech),
            { { "GTIN", "0x03a525f09024" }, { "deviceIsReachable", true },
                { "publicMovementSensorUrl", url } });
    }
    // Taken from the whole array, so that the demo's sensors are counted with the added ones.
    list["deviceCount"] = list["devices"].size();
    store.set(listPath, list);
}

// Takes its own copy to sort. An even count gives the upper of the two middle values, so 1, 2, 3,
// 4 gives 3; an empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Notes when the presence mark of a sensor's tile paints showing `detected`. It watches every widget: a new
// logical-device list builds all tiles anew (the tab reads one after each subscription, which on a busy
// machine may come late), and the mark that paints is then one of the new tile.
class PresencePaintWatch : public QObject
{
public:
    // Waits for one sensor and one state, and `painted` is never reset, so each round needs a new
    // watch, made before the motion is pushed.
    PresencePaintWatch(QString description, bool detected)
        : m_description(std::move(description))
        , m_detected(detected)
    {
        qApp->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cheap name comparison comes first, because this runs for every event of the
        // application. The parents and labels are searched only for a painting mark of the right
        // kind.
        if (event->type() == QEvent::Paint && watched->objectName() == markName(m_detected)
            && showsSensor(watched->parent()))
            painted = true;
        // The event is passed on, so watching does not keep the mark from painting.
        return false;
    }

private:
    static QString markName(bool detected)
    {
        return detected ? QStringLiteral("SensorTileActivityMark")
                        : QStringLiteral("SensorTileInactivityMark");
    }
    bool showsSensor(QObject* inside) const
    {
        // Climbs from the mark's parent to the enclosing tile and ends with null if there is none.
        while (inside && !qobject_cast<ui::SensorTile*>(inside))
            inside = inside->parent();
        const auto* tile = qobject_cast<ui::SensorTile*>(inside);
        const auto* label
            = tile ? tile->findChild<ui::OmLabel*>(QStringLiteral("SensorTileDescription")) : nullptr;
        // The description picks the sensor among the 200, and the presence makes sure that the
        // tile itself has taken in the new state.
        return label && label->text() == m_description && tile->presence() == m_detected;
    }

    QString m_description;
    bool m_detected;
};

class InputsOverviewBenchmark : public test::InputOverviewFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as the controller's store is used right after it. The sensors are
        // in place before the login, so the session's first reads find them.
        InputOverviewFixture::SetUp();
        addSensors(controller->resources());
    }
    ui::OverviewSensorsTab* sensorsTab() const
    {
        return find<ui::OverviewSensorsTab>(QStringLiteral("InputOverviewPageSensorSection"));
    }
    // Shows the sensors tab once all its tiles stand, every sensor is followed live and the session has read
    // the details of every sensor (with 200 sensors the controller is not quiet before that).
    void openSensors()
    {
        logInToSessionRoot();
        showInputsTab();
        ASSERT_TRUE(waitUntil([this] { return logical() != nullptr; }));
        m_logical = ui::HolderProvider::read<app::GetLogicalDevicesCubit>(*logical());
        // Before the tab's own listener.
        m_before = m_logical->stream().listen([this](const app::GetLogicalDevicesState& state) {
            // Restarts at each loaded list, so the clock always belongs to the latest one.
            if (std::holds_alternative<app::GetLogicalDevicesLoaded>(state))
                m_clock.start();
        });
        showTab(ui::InputOverviewLogical::sensorsTabKey);
        const auto live = ui::HolderProvider::read<app::EventManagementCubit>(*logical());
        const QString last = QString::fromStdString(benchSensorId(addedSensors - 1));
        // The last generated sensor, bs196, stands for all of them in both waits. The message
        // shows -1 tiles if the tab itself is missing.
        ASSERT_TRUE(waitUntil(
            [this, live, last] {
                return sensorsTab() && sensorsTab()->tiles().size() == sensorTiles
                    && live->subscribedIds().contains(last);
            },
            20s))
            << (sensorsTab() ? sensorsTab()->tiles().size() : -1) << " tiles, "
            << live->subscribedIds().size() << " subscribed";
        const QString lastDetails = QStringLiteral("GET rest/devices/controls/sensors/") + last;
        ASSERT_TRUE(waitUntil([this, lastDetails] { return requestsSince(0).contains(lastDetails); }, 20s));
        settle(300);
    }
    // The description of the first tile of a generated sensor, and that sensor's id.
    std::pair<QString, QString> benchSensor() const
    {
        // The id comes from the description: "Bench 12" gives "12" and so "bs12". Without a
        // generated sensor both texts are empty, which the test checks for.
        for (ui::SensorTile* tile : sensorsTab()->tiles()) {
            const auto* label = tile->findChild<ui::OmLabel*>(QStringLiteral("SensorTileDescription"));
            if (label && label->text().startsWith(QStringLiteral("Bench ")))
                return { label->text(), QStringLiteral("bs") + label->text().section(u' ', 1) };
        }
        return {};
    }

    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    foundation::StreamSubscription m_before;
    test::OwnTimeClock m_clock;
};

TEST_F(InputsOverviewBenchmark, presenceOfOneOf200SensorsAndTheirLogicalDeviceList)
{
    ASSERT_NO_FATAL_FAILURE(openSensors());
    const auto [description, sensorId] = benchSensor();
    ASSERT_FALSE(sensorId.isEmpty());

    QList<double> marks;
    for (int round = 0; round < rounds; ++round) {
        // Alternates from true in round 0 to true in round 8, so that each push after the first
        // changes the state and makes the other mark paint.
        const bool detected = round % 2 == 0;
        PresencePaintWatch watch(description, detected);
        test::OwnTimeClock clock;
        clock.start();
        pushMotion(sensorId, detected);
        ASSERT_TRUE(waitUntil([&watch] { return watch.painted; }));
        marks.append(clock.elapsedMs());
        // Past the least time between two published events.
        settle(100);
    }
    std::cout << "[ benchmark ] 200 sensor tiles, presence frame to repainted mark: " << median(marks)
              << " ms" << std::endl;

    QList<double> lists;
    bool applied = false;
    // Subscribed once the tab is listening, so it is called after the tab has taken the list in.
    // Other states, such as loading, are skipped.
    const foundation::StreamSubscription after
        = m_logical->stream().listen([&](const app::GetLogicalDevicesState& state) {
              if (!std::holds_alternative<app::GetLogicalDevicesLoaded>(state))
                  return;
              lists.append(m_clock.elapsedMs());
              applied = true;
          });
    for (int round = 0; round < rounds; ++round) {
        // Reset before the request, so that a list arriving at once is not overlooked by the wait.
        applied = false;
        foundation::fireAndForget(m_logical->getDevices());
        ASSERT_TRUE(waitUntil([&applied] { return applied; }));
    }
    EXPECT_EQ(sensorsTab()->tiles().size(), sensorTiles);
    std::cout << "[ benchmark ] 200 sensor tiles, taking in a logical-device list: " << median(lists) << " ms"
              << std::endl;
}

} // namespace
