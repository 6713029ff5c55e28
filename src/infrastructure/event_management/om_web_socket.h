#pragma once

#include "infrastructure/event_management/i_om_web_socket.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"

namespace infra {

// A secure WebSocket under the REST client's rules: the controller's certificate is accepted only when it
// is the one pinned for its host, and opening is bounded like a connection of the REST client.
class OmWebSocket : public IOmWebSocket
{
public:
    explicit OmWebSocket(std::shared_ptr<const CertificatePinStore> pins);

    QCoro::Task<std::shared_ptr<QWebSocket>> connect(QString url) override;

private:
    std::shared_ptr<const CertificatePinStore> m_pins;
};

} // namespace infra
