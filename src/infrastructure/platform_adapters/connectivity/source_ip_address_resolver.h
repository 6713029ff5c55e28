#pragma once

#include "infrastructure/platform_adapters/connectivity/socket_connection_tester.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace infra {

// Finds the computer's own address from which the controller can be reached, trying one address after the
// other (IPv4 only, without loopback and link-local addresses).
class SourceIpAddressResolver
{
public:
    using AddressLister = std::function<QStringList()>;

    explicit SourceIpAddressResolver(
        std::shared_ptr<SocketConnectionTester> tester, AddressLister listAddresses = localAddresses);

    QCoro::Task<std::optional<QString>> resolveSourceIpAddress(QString controllerIp);

    // The computer's addresses that may reach a controller, in the platform's order.
    static QStringList localAddresses();

private:
    static QCoro::Task<std::optional<QString>> tryFrom(std::shared_ptr<SocketConnectionTester> tester,
        QString controllerIp, QStringList addresses, qsizetype index);

    std::shared_ptr<SocketConnectionTester> m_tester;
    AddressLister m_listAddresses;
};

} // namespace infra
