#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

namespace infra {

// Whether the controller accepts a TCP connection made from one of the computer's own addresses.
class SocketConnectionTester
{
public:
    static constexpr quint16 controllerPort = 8443;

    explicit SocketConnectionTester(quint16 port = controllerPort);

    QCoro::Task<bool> tryConnection(QString controllerIp, QString sourceAddress);

private:
    quint16 m_port;
};

} // namespace infra
