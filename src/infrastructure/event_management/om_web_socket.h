#pragma once

#include "infrastructure/event_management/i_om_web_socket.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"

#include <memory>
#include <vector>

namespace infra {

// A secure WebSocket under the REST client's rules: the controller's certificate is accepted only when it
// is the one pinned for its host, and opening is bounded like a connection of the REST client.
class OmWebSocket : public IOmWebSocket
{
public:
    explicit OmWebSocket(std::shared_ptr<const CertificatePinStore> pins);

    QCoro::Task<std::shared_ptr<QWebSocket>> connect(QString url) override;
    // The end of the login: aborts every socket this opened that is still alive, also one still opening.
    void closeAll();

private:
    std::shared_ptr<const CertificatePinStore> m_pins;
    std::vector<std::weak_ptr<QWebSocket>> m_opened;
};

} // namespace infra
