/*
 * Links REST subscriptions with a web socket over which the controller pushes changes. Subscribing
 * records the input's id, opens the socket if needed and sends the REST request with the same
 * client id that the socket greeting carried. An incoming frame is checked for its types, matched
 * against the observed ids, turned into an event and put on the stream, dropping cached device
 * state on the way. The manager may be destroyed while a coroutine waits, so members are touched
 * after a suspension only once a QPointer shows it still exists. Unsubscribing leaves the manager
 * usable, while disposing ends it for good.
 */
#include "infrastructure/event_management/event_manager.h"

#include "domain/light_management/events/light_sensor_measure_updated.h"
#include "domain/light_management/events/motion_sensor_detection_updated.h"
#include "domain/light_management/events/switch_state_updated.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/time_source.h"
#include "infrastructure/rest_api/dto/switches/button_state.h"
#include "misc/logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUuid>
#include <QWebSocket>

#include <QCoro/QCoroSignal>

namespace infra {
namespace {

using namespace std::chrono_literals;

const QString communication = QStringLiteral("communication");
// A controller that does not answer the close must not hold the logout.
constexpr auto closeBound = 5s;
const QString sensorsPath = QStringLiteral("rest/devices/controls/sensors/");
const QString switchesPath = QStringLiteral("rest/devices/controls/switches/");

// The path segment of `url` that names the object: right after the switches or sensors prefix.
std::optional<QString> idSegment(const QString& url)
{
    for (const QString& prefix : { sensorsPath, switchesPath }) {
        // For "rest/devices/controls/sensors/12/state?x=1" the prefix is cut off, then the query,
        // then the rest of the path, leaving "12".
        if (url.startsWith(prefix))
            return url.mid(prefix.size()).section(QLatin1Char('?'), 0, 0).section(QLatin1Char('/'), 0, 0);
    }
    return std::nullopt;
}

// A member of the frame table with another type makes the frame unusable.
bool hasExpectedTypes(const QJsonObject& frame)
{
    // The number must be whole: 350.0 passes, while 350.5 does not equal its integer reading and
    // is rejected. Only the url is required; the other members may be missing, but a JSON null
    // counts as present and fails.
    const auto measure = frame.value(QStringLiteral("measureValue"));
    return frame.value(QStringLiteral("url")).isString()
        && (!frame.contains(QStringLiteral("buttonState"))
            || frame.value(QStringLiteral("buttonState")).isString())
        && (!frame.contains(QStringLiteral("motionDetected"))
            || frame.value(QStringLiteral("motionDetected")).isBool())
        && (!frame.contains(QStringLiteral("measureValue"))
            || (measure.isDouble() && measure.toDouble() == static_cast<double>(measure.toInteger())));
}

} // namespace

EventManager::EventManager(std::shared_ptr<IEventingRestApi> eventing,
    std::shared_ptr<IDeviceRestApi> devices, AddressSource controllerAddress,
    std::shared_ptr<IOmWebSocket> webSocket, quint16 port)
    : m_eventing(std::move(eventing))
    , m_devices(std::move(devices))
    , m_controllerAddress(std::move(controllerAddress))
    , m_webSocket(std::move(webSocket))
    , m_port(port)
    , m_events(foundation::StreamMode::currentValueFirst)
    , m_clientId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // Seeds the stream with a null event, so that there is a current value before the first frame
    // arrives.
    m_events.add(Event());
}

EventManager::~EventManager() = default;

foundation::Stream<IEventManager::Event> EventManager::lastEvent() const
{
    return m_events.stream();
}

bool EventManager::isOpen() const
{
    // A socket whose connection has ended stays in m_socket but is not open, so the next
    // subscription opens a new one.
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<> EventManager::subscribe(std::shared_ptr<const domain::LogicalDevice> input)
{
    if (m_disposed)
        co_return;
    QPointer<EventManager> self(this);
    // Inserted before the first suspension, because frames for the input are discarded until its
    // id is known.
    m_observedIds.insert(input->id());
    if (!isOpen()) {
        auto connecting = connectSocket();
        co_await std::move(connecting);
        if (!self)
            co_return;
    }
    // A failed opening has only been logged by openSocket, so the request is sent in that case as
    // well.
    auto subscribing = sendSubscribe(input);
    co_await std::move(subscribing);
    if (!self)
        co_return;
    // Done after the request has succeeded, so that a state cached before the subscription is not
    // taken for the current one.
    if (dynamic_cast<const domain::BasicSwitch*>(input.get()))
        m_devices->invalidateSwitchesCache(input->id());
    else if (dynamic_cast<const domain::MotionSensor*>(input.get()))
        m_devices->invalidateSensorMotionDetectionCache(input->id());
}

QCoro::Task<> EventManager::sendSubscribe(std::shared_ptr<const domain::LogicalDevice> input)
{
    // The lists name the properties to be reported. Device kinds other than these three send no
    // request.
    if (dynamic_cast<const domain::BasicSwitch*>(input.get())) {
        auto sending = m_eventing->postSubscribeSwitch(input->id(), m_clientId,
            QList<QString> { QStringLiteral("buttonState"), QStringLiteral("broadcastConnectionEnabled") });
        co_await std::move(sending);
    } else if (dynamic_cast<const domain::MotionSensor*>(input.get())) {
        auto sending = m_eventing->postSubscribeSensor(
            input->id(), m_clientId, QList<QString> { QStringLiteral("motionDetected") });
        co_await std::move(sending);
    } else if (dynamic_cast<const domain::LightSensor*>(input.get())) {
        auto sending = m_eventing->postSubscribeSensor(
            input->id(), m_clientId, QList<QString> { QStringLiteral("measureValue") });
        co_await std::move(sending);
    }
}

QCoro::Task<> EventManager::connectSocket()
{
    // A subscription that meets an opening under way goes on with its REST request.
    if (m_connecting)
        co_return;
    // Set before the first suspension, so a second subscription cannot start another opening
    // meanwhile. As openSocket catches its exceptions, the flag is also cleared after a failure.
    m_connecting = true;
    QPointer<EventManager> self(this);
    auto opening = openSocket();
    co_await std::move(opening);
    if (self)
        m_connecting = false;
}

QCoro::Task<> EventManager::openSocket()
{
    QPointer<EventManager> self(this);
    std::optional<QString> failure;
    try {
        // The address is asked for at each opening, so a changed controller address takes effect
        // with the next socket.
        const QString url = QStringLiteral("wss://") + m_controllerAddress().ip().text() + QLatin1Char(':')
            + QString::number(m_port);
        auto connecting = m_webSocket->connect(url);
        std::shared_ptr<QWebSocket> socket = co_await std::move(connecting);
        if (!self)
            co_return;
        // Disposing during the opening found no socket to close, so the one that has just arrived
        // is closed here.
        if (m_disposed) {
            socket->close();
            co_return;
        }
        // The handlers are attached before the greeting goes out, so that no reply to it is
        // missed.
        listenTo(socket);
        const QByteArray greeting = QJsonDocument(
            QJsonObject { { QStringLiteral("id"),
                m_clientId } }).toJson(QJsonDocument::Compact);
        socket->sendTextMessage(QString::fromUtf8(greeting));
        foundation::log(QStringLiteral("Registered Websocket with UUID: ") + m_clientId,
            foundation::LogLevel::info, communication);
    } catch (...) {
        failure = foundation::currentExceptionText();
    }
    // The failure is logged but not rethrown, which lets the waiting subscription continue.
    if (failure && self)
        foundation::log(QStringLiteral("Error connecting WebSocket ") + *failure,
            foundation::LogLevel::exception, communication);
}

void EventManager::listenTo(std::shared_ptr<QWebSocket> socket)
{
    // Late signals of a replaced socket must not reach this manager.
    if (m_socket)
        m_socket->disconnect(this);
    m_socket = std::move(socket);
    QWebSocket* raw = m_socket.get();
    connect(raw, &QWebSocket::textMessageReceived, this, &EventManager::receivedData);
    connect(raw, &QWebSocket::binaryMessageReceived, this, [] {
        foundation::log(QStringLiteral("Websocket received data that is not a string"),
            foundation::LogLevel::warning, communication);
    });
    connect(raw, &QWebSocket::disconnected, this, [] {
        foundation::log(QStringLiteral("WebSocket onDone"), foundation::LogLevel::info, communication);
    });
    // The raw pointer is deliberate: a shared pointer held in the socket's own connection would
    // keep the socket alive. The handler runs only on a signal from that socket, so the pointer is
    // valid then.
    connect(raw, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [raw] {
        foundation::log(QStringLiteral("WebSocket onError... ") + raw->errorString(),
            foundation::LogLevel::exception, communication);
    });
}

QCoro::Task<> EventManager::unsubscribeAll()
{
    QPointer<EventManager> self(this);
    // Cleared before waiting, so that an id subscribed while the socket is closing is not wiped
    // afterwards.
    m_observedIds = {};
    auto closing = closeSocket();
    co_await std::move(closing);
    if (!self)
        co_return;
    auto ending = m_eventing->postUnsubscribeAll();
    co_await std::move(ending);
}

QCoro::Task<> EventManager::dispose()
{
    // Set before the first suspension, because an opening still under way checks it when its
    // socket arrives.
    m_disposed = true;
    m_observedIds = {};
    QPointer<EventManager> self(this);
    auto closing = closeSocket();
    co_await std::move(closing);
    if (self)
        m_events.close();
}

QCoro::Task<> EventManager::closeSocket()
{
    if (!m_socket)
        co_return;
    // Moving the socket out makes m_socket null at once, so a second close returns immediately.
    // The local pointer keeps the socket alive until the wait is over.
    std::shared_ptr<QWebSocket> socket = std::move(m_socket);
    socket->disconnect(this);
    // A socket that is already unconnected would not signal its end again, and the wait would last
    // the full bound.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        co_return;
    // Listening before closing: the socket may report the end from inside close().
    auto closing = qCoro(socket.get(), &QWebSocket::disconnected, foundation::TimeSource::scaled(closeBound));
    socket->close();
    // Whether the signal or the time limit came first makes no difference to what follows.
    co_await std::move(closing);
}

void EventManager::receivedData(const QString& frame)
{
    foundation::log(
        QStringLiteral("Websocket data received: ") + frame, foundation::LogLevel::info, communication);
    // Malformed JSON gives a null document and thus an empty object, which the url check below
    // turns away.
    const QJsonDocument document = QJsonDocument::fromJson(frame.toUtf8());
    const QJsonObject object = document.object();
    if (!object.contains(QStringLiteral("url"))) {
        foundation::log(QStringLiteral("Websocket data doesn't contain an url"),
            foundation::LogLevel::warning, communication);
        return;
    }
    if (!hasExpectedTypes(object)) {
        foundation::log(QStringLiteral("Websocket data has members of unexpected types"),
            foundation::LogLevel::warning, communication);
        return;
    }
    const QString url = object.value(QStringLiteral("url")).toString();
    const std::optional<QString> id = observedIdIn(url);
    if (!id) {
        foundation::log(QStringLiteral("Websocket url contains an id for an object that is not observed"),
            foundation::LogLevel::warning, communication);
        return;
    }
    Event event = createEvent(*id, url, object);
    // An observed frame may carry no event, such as a switch frame without a button state; its
    // null goes through replaceLatest instead of add.
    if (event)
        m_events.add(event);
    else
        m_events.replaceLatest(event);
}

// An id matches only a whole path segment, so id "1" does not take the frames of ".../sensors/12"; under
// the switches and sensors paths only the segment that names the object counts.
std::optional<QString> EventManager::observedIdIn(const QString& url) const
{
    const std::optional<QString> segment = idSegment(url);
    const QStringList segments = url.section(QLatin1Char('?'), 0, 0).split(QLatin1Char('/'));
    // In "rest/devices/controls/switches/7/sensors/3" only "7" can match. A url outside both
    // prefixes matches on any of its segments, with the query cut off first.
    const auto found = std::find_if(m_observedIds.begin(), m_observedIds.end(),
        [&](const QString& id) { return segment ? *segment == id : segments.contains(id); });
    if (found == m_observedIds.end())
        return std::nullopt;
    return *found;
}

IEventManager::Event EventManager::createEvent(
    const QString& id, const QString& url, const QJsonObject& frame)
{
    if (url.startsWith(sensorsPath)) {
        // Motion is tested first, so a frame with both members yields only the motion event.
        if (frame.contains(QStringLiteral("motionDetected"))) {
            m_devices->invalidateSensorMotionDetectionCache(id);
            return std::make_shared<domain::MotionSensorDetectionUpdated>(
                id, frame.value(QStringLiteral("motionDetected")).toBool());
        }
        if (frame.contains(QStringLiteral("measureValue")))
            return std::make_shared<domain::LightSensorMeasureUpdated>(
                id, static_cast<int>(frame.value(QStringLiteral("measureValue")).toInteger()));
        return nullptr;
    }
    if (url.startsWith(switchesPath)) {
        // Comes before the button check, since a frame reporting only another property, such as
        // broadcastConnectionEnabled, also makes the cached switch outdated.
        m_devices->invalidateSwitchesCache(id);
        if (!frame.contains(QStringLiteral("buttonState")))
            return nullptr;
        const auto state = dto::toDomain(
            dto::buttonStateFromString(frame.value(QStringLiteral("buttonState")).toString()));
        return std::make_shared<domain::SwitchStateUpdated>(id, state);
    }
    // An observed id under any other path gives no event and leaves the caches alone.
    return nullptr;
}

} // namespace infra
