#include "domain/light_management/events/light_sensor_measure_updated.h"
#include "domain/light_management/events/motion_sensor_detection_updated.h"
#include "domain/light_management/events/switch_state_updated.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "infrastructure/event_management/event_manager.h"
#include "infrastructure/event_management/om_web_socket.h"
#include "infrastructure/rest_api/cached_rest_api/cached_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/device_rest_api.h"
#include "infrastructure/rest_api/rest_api/eventing_rest_api.h"
#include "support/controller/simulated_event_socket.h"
#include "support/controller/system_resources.h"
#include "support/controller/transport_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

using domain::ButtonState;
using infra::IEventManager;
using namespace std::chrono_literals;

namespace {

// The caching device client, with a record of the cache entries the manager drops.
class RecordingDeviceRestApi : public infra::CachedDeviceRestApi
{
public:
    using CachedDeviceRestApi::CachedDeviceRestApi;

    void invalidateSwitchesCache(QString switchId) override
    {
        dropped.append(QStringLiteral("switch ") + switchId);
        CachedDeviceRestApi::invalidateSwitchesCache(switchId);
    }
    void invalidateSensorMotionDetectionCache(QString sensorId) override
    {
        dropped.append(QStringLiteral("motion ") + sensorId);
        CachedDeviceRestApi::invalidateSensorMotionDetectionCache(sensorId);
    }

    QStringList dropped;
};

std::shared_ptr<const domain::LogicalDevice> pushButton(const QString& id)
{
    return std::make_shared<domain::BasicSwitch>(domain::BasicSwitch::Ids(), id,
        domain::Name::withoutValidation(id), domain::BasicSwitch::Ids(), ButtonState::released,
        domain::SwitchFunction::inactive);
}

std::shared_ptr<const domain::LogicalDevice> motionSensor(const QString& id)
{
    return std::make_shared<domain::MotionSensor>(false, id, domain::Name::withoutValidation(id),
        domain::MotionDetection::noMotionDetected, std::nullopt);
}

std::shared_ptr<const domain::LogicalDevice> lightSensor(const QString& id)
{
    return std::make_shared<domain::LightSensor>(domain::Brightness::fromDali(100), false, id,
        domain::LightSensorType::normal, domain::Name::withoutValidation(id), std::nullopt);
}

class EventManagerTest : public test::TransportFixture
{
protected:
    explicit EventManagerTest(
        const test::TestCertificate& socketCertificate = test::TestCertificate::primary())
        : events(QHostAddress(controller->host()), socketCertificate)
    {
        test::installSystemResources(*controller);
        logIn();
        const auto controllerAddress
            = [this] { return domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()); };
        manager = std::make_shared<infra::EventManager>(std::make_shared<infra::EventingRestApi>(caller),
            devices, controllerAddress, std::make_shared<infra::OmWebSocket>(pins), events.port());
        m_subscription
            = manager->lastEvent().listen([this](const IEventManager::Event& e) { received.push_back(e); });
        foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("communication"), true);
    }
    ~EventManagerTest() override
    {
        foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("communication"), false);
    }

    void subscribe(std::shared_ptr<const domain::LogicalDevice> input)
    {
        const auto outcome = test::runTask(manager->subscribe(std::move(input)));
        ASSERT_FALSE(outcome.threw());
    }

    // The requests the controller received besides the login's, as "METHOD path body".
    QStringList restRequests() const
    {
        QStringList lines;
        for (const auto& request : controller->requests())
            lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path
                + QLatin1Char(' ') + QString::fromUtf8(request.body));
        return lines;
    }

    // Pushes frames, then a ping that the manager's socket answers only after handling them, and returns
    // what was published up to then (the publication is posted, so one more turn of the loop).
    std::vector<IEventManager::Event> push(const QStringList& frames)
    {
        received.clear();
        for (const QString& frame : frames)
            events.pushText(frame);
        const int pongs = events.pongCount() + events.openConnections();
        events.ping();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (events.pongCount() < pongs && std::chrono::steady_clock::now() < end)
            test::spinEventLoop(5ms);
        EXPECT_EQ(events.pongCount(), pongs) << "the manager's socket never answered the ping";
        test::spinEventLoop();
        return std::exchange(received, {});
    }

    test::SimulatedEventSocket events;
    std::shared_ptr<RecordingDeviceRestApi> devices = std::make_shared<RecordingDeviceRestApi>(
        std::make_shared<infra::DeviceRestApi>(caller, std::make_shared<infra::ApiUtils>(monitor)));
    std::shared_ptr<infra::EventManager> manager;
    std::vector<IEventManager::Event> received;

private:
    foundation::StreamSubscription m_subscription;
};

QString subscribeBody(const QString& id, const QStringList& properties)
{
    return QStringLiteral(R"({"id":"%1","subscriptionProperties":["%2"]})")
        .arg(id, properties.join(QStringLiteral("\",\"")));
}

TEST_F(EventManagerTest, FirstSubscriptionGreetsWithAVersion4IdBeforeTheRestSubscriptions)
{
    test::LogCapture log;
    QStringList arrivals;
    QObject::connect(
        &events, &test::SimulatedEventSocket::textReceived, [&arrivals] { arrivals.append("greeting"); });
    QObject::connect(controller.get(), &test::SimulatedController::requestReceived,
        [&arrivals] { arrivals.append("rest"); });
    subscribe(pushButton(QStringLiteral("sw1")));
    EXPECT_EQ(arrivals, (QStringList { "greeting", "rest" }));
    ASSERT_EQ(events.received().size(), 1);
    const QJsonObject greeting = QJsonDocument::fromJson(events.received().first().toUtf8()).object();
    EXPECT_EQ(greeting.keys(), QStringList { "id" });
    const QUuid id(greeting.value(QStringLiteral("id")).toString());
    EXPECT_EQ(id.version(), QUuid::Random);
    EXPECT_EQ(greeting.value(QStringLiteral("id")).toString(), manager->clientId());
    EXPECT_TRUE(log.lines.contains(QStringLiteral("Registered Websocket with UUID: ") + manager->clientId()));

    subscribe(motionSensor(QStringLiteral("m7")));
    subscribe(lightSensor(QStringLiteral("l9")));
    subscribe(pushButton(QStringLiteral("sw1")));
    EXPECT_EQ(events.connectionCount(), 1);
    EXPECT_EQ(events.received().size(), 1);
    const QString client = manager->clientId();
    EXPECT_EQ(restRequests(),
        (QStringList { "POST rest/devices/controls/switches/sw1/event?subscribe "
                + subscribeBody(client, { "buttonState", "broadcastConnectionEnabled" }),
            "POST rest/devices/controls/sensors/m7/event?subscribe "
                + subscribeBody(client, { "motionDetected" }),
            "POST rest/devices/controls/sensors/l9/event?subscribe "
                + subscribeBody(client, { "measureValue" }),
            "POST rest/devices/controls/switches/sw1/event?subscribe "
                + subscribeBody(client, { "buttonState", "broadcastConnectionEnabled" }) }));
    EXPECT_EQ(devices->dropped, (QStringList { "switch sw1", "motion m7", "switch sw1" }));
}

TEST_F(EventManagerTest, OtherDevicesAreNotSubscribed)
{
    subscribe(std::make_shared<domain::Light>(QStringLiteral("x"),
        domain::Name::withoutValidation(QStringLiteral("x")), domain::LightType::dimmableLight));
    EXPECT_TRUE(restRequests().isEmpty());
}

struct FrameCase
{
    const char* title;
    QString frame;
    // The event's text form, or empty when no event is published.
    QString published;
};

TEST_F(EventManagerTest, PushedFramesBecomeTheRightDomainEvents)
{
    subscribe(pushButton(QStringLiteral("1")));
    subscribe(motionSensor(QStringLiteral("m7")));
    subscribe(lightSensor(QStringLiteral("l9")));
    devices->dropped.clear();
    const std::vector<FrameCase> rows {
        { "motion", R"({"url":"rest/devices/controls/sensors/m7","motionDetected":true})",
            domain::MotionSensorDetectionUpdated(QStringLiteral("m7"), true).toString() },
        { "measure", R"({"url":"rest/devices/controls/sensors/l9/event","measureValue":312})",
            domain::LightSensorMeasureUpdated(QStringLiteral("l9"), 312).toString() },
        { "both: motion wins",
            R"({"url":"rest/devices/controls/sensors/m7","motionDetected":false,"measureValue":3})",
            domain::MotionSensorDetectionUpdated(QStringLiteral("m7"), false).toString() },
        { "button in lower case",
            R"({"url":"rest/devices/controls/switches/1","buttonState":"doubleclicked"})",
            domain::SwitchStateUpdated(QStringLiteral("1"), ButtonState::doubleClicked).toString() },
        { "unknown button state", R"({"url":"rest/devices/controls/switches/1","buttonState":"Wiggled"})",
            domain::SwitchStateUpdated(QStringLiteral("1"), ButtonState::released).toString() },
        { "id 1 does not take the frames of 12",
            R"({"url":"rest/devices/controls/switches/12","buttonState":"Pressed"})", "" },
        { "switch without state", R"({"url":"rest/devices/controls/switches/1"})", "" },
        { "no url", R"({"buttonState":"Pressed"})", "" },
        { "not JSON", "Pressed", "" },
        { "wrong member type", R"({"url":"rest/devices/controls/sensors/m7","motionDetected":"yes"})", "" },
        { "fractional measure", R"({"url":"rest/devices/controls/sensors/l9","measureValue":1.5})", "" },
    };
    for (const auto& row : rows) {
        const auto published = push({ row.frame });
        if (row.published.isEmpty()) {
            EXPECT_TRUE(published.empty()) << row.title;
            continue;
        }
        ASSERT_EQ(published.size(), 1u) << row.title;
        EXPECT_EQ(published.front()->toString(), row.published) << row.title;
    }
    // Motion frames and every frame of an observed switch drop what the events change.
    EXPECT_EQ(
        devices->dropped, (QStringList { "motion m7", "motion m7", "switch 1", "switch 1", "switch 1" }));
}

TEST_F(EventManagerTest, NewListenerGetsTheLastEventFirst)
{
    subscribe(motionSensor(QStringLiteral("m7")));
    subscribe(lightSensor(QStringLiteral("l9")));
    push({ R"({"url":"rest/devices/controls/sensors/m7","motionDetected":true})" });

    std::vector<IEventManager::Event> late;
    auto listening
        = manager->lastEvent().listen([&late](const IEventManager::Event& e) { late.push_back(e); });
    test::spinEventLoop(20ms);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late.front()->toString(),
        domain::MotionSensorDetectionUpdated(QStringLiteral("m7"), true).toString());

    // A frame of an unobserved object leaves the last event; a frame of an observed object without an event
    // sets it to none without publishing.
    EXPECT_TRUE(push({ R"({"url":"rest/devices/controls/sensors/zz","motionDetected":true})" }).empty());
    std::vector<IEventManager::Event> third;
    auto thirdListening
        = manager->lastEvent().listen([&third](const IEventManager::Event& e) { third.push_back(e); });
    test::spinEventLoop(20ms);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_NE(third.front(), nullptr);

    EXPECT_TRUE(push({ R"({"url":"rest/devices/lights/l9"})" }).empty());
    std::vector<IEventManager::Event> fourth;
    auto fourthListening
        = manager->lastEvent().listen([&fourth](const IEventManager::Event& e) { fourth.push_back(e); });
    test::spinEventLoop(20ms);
    EXPECT_EQ(fourth, std::vector<IEventManager::Event> { nullptr });
}

TEST_F(EventManagerTest, UnsubscribeAllClosesTheSocketAndEndsTheSubscriptions)
{
    subscribe(pushButton(QStringLiteral("sw1")));
    ASSERT_FALSE(test::runTask(manager->unsubscribeAll()).threw());
    test::spinEventLoop(50ms);
    EXPECT_EQ(events.openConnections(), 0);
    EXPECT_EQ(restRequests().last(), QStringLiteral("POST rest/system/subscriptions?unsubscribe "));
    EXPECT_TRUE(push({ R"({"url":"rest/devices/controls/switches/sw1","buttonState":"Pressed"})" }).empty());

    // The next subscription opens a new socket with the same id.
    subscribe(pushButton(QStringLiteral("sw1")));
    EXPECT_EQ(events.connectionCount(), 2);
    EXPECT_EQ(events.received().last(), events.received().first());
    EXPECT_EQ(push({ R"({"url":"rest/devices/controls/switches/sw1","buttonState":"Pressed"})" }).size(), 1u);
}

class ForeignCertificateTest : public EventManagerTest
{
protected:
    ForeignCertificateTest()
        : EventManagerTest(test::TestCertificate::other())
    {
    }
};

TEST_F(ForeignCertificateTest, SocketWithAnotherCertificateDoesNotOpenAndTheRestSubscriptionStillGoes)
{
    test::LogCapture log;
    subscribe(pushButton(QStringLiteral("sw1")));
    EXPECT_EQ(events.connectionCount(), 0);
    EXPECT_TRUE(events.received().isEmpty());
    EXPECT_EQ(log.lines.filter(QStringLiteral("Error connecting WebSocket ")).size(), 1);
    EXPECT_EQ(restRequests().size(), 1);
}

} // namespace
