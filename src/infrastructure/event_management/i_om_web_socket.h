#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class QWebSocket;

namespace infra {

// Opens the controller's secure event socket.
class IOmWebSocket
{
public:
    virtual ~IOmWebSocket() = default;

    // An open socket; throws when it cannot be opened (also for a certificate other than the pinned one).
    virtual QCoro::Task<std::shared_ptr<QWebSocket>> connect(QString url) = 0;
};

} // namespace infra
