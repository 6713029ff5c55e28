#pragma once

#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/event_management/i_event_manager.h"
#include "infrastructure/event_management/i_om_web_socket.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_eventing_rest_api.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>

class QWebSocket;

namespace infra {

// Opens the controller's event socket at the first subscription, greets it with this manager's id,
// subscribes each input over REST and turns the pushed frames into domain events.
class EventManager : public QObject, public IEventManager
{
    Q_OBJECT

public:
    static constexpr quint16 eventPort = 1234;
    // The address of the controller the session is logged in to, read when the socket opens.
    using AddressSource = std::function<domain::QuorvaneAddress()>;

    EventManager(std::shared_ptr<IEventingRestApi> eventing, std::shared_ptr<IDeviceRestApi> devices,
        AddressSource controllerAddress, std::shared_ptr<IOmWebSocket> webSocket, quint16 port = eventPort);
    ~EventManager() override;

    QCoro::Task<> subscribe(std::shared_ptr<const domain::LogicalDevice> input) override;
    QCoro::Task<> unsubscribeAll() override;
    foundation::Stream<Event> lastEvent() const override;

    // The end of the login: closes the event socket (one still opening is closed when it opens), forgets the
    // observed inputs and ends the stream of events. Later subscriptions do nothing; nothing is sent.
    QCoro::Task<> dispose();

    const QString& clientId() const { return m_clientId; }

private:
    QCoro::Task<> connectSocket();
    QCoro::Task<> openSocket();
    QCoro::Task<> sendSubscribe(std::shared_ptr<const domain::LogicalDevice> input);
    QCoro::Task<> closeSocket();
    void listenTo(std::shared_ptr<QWebSocket> socket);
    void receivedData(const QString& frame);
    std::optional<QString> observedIdIn(const QString& url) const;
    Event createEvent(const QString& id, const QString& url, const QJsonObject& frame);
    bool isOpen() const;

    std::shared_ptr<IEventingRestApi> m_eventing;
    std::shared_ptr<IDeviceRestApi> m_devices;
    AddressSource m_controllerAddress;
    std::shared_ptr<IOmWebSocket> m_webSocket;
    quint16 m_port;
    foundation::OrderedSet<QString> m_observedIds;
    foundation::StreamController<Event> m_events;
    std::shared_ptr<QWebSocket> m_socket;
    QString m_clientId;
    bool m_connecting = false;
    bool m_disposed = false;
};

} // namespace infra
