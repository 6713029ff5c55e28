#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"

#include <QNetworkInterface>

namespace infra {

SourceIpAddressResolver::SourceIpAddressResolver(
    std::shared_ptr<SocketConnectionTester> tester, AddressLister listAddresses)
    : m_tester(std::move(tester))
    , m_listAddresses(std::move(listAddresses))
{
}

QStringList SourceIpAddressResolver::localAddresses()
{
    QStringList addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback() && !ip.isLinkLocal())
                addresses.append(ip.toString());
        }
    }
    return addresses;
}

QCoro::Task<std::optional<QString>> SourceIpAddressResolver::resolveSourceIpAddress(QString controllerIp)
{
    auto trying = tryFrom(m_tester, std::move(controllerIp), m_listAddresses(), 0);
    co_return co_await std::move(trying);
}

// One address after the other, written as recursion: awaiting inside a loop is not safe with this
// compiler's coroutines.
QCoro::Task<std::optional<QString>> SourceIpAddressResolver::tryFrom(
    std::shared_ptr<SocketConnectionTester> tester, QString controllerIp, QStringList addresses,
    qsizetype index)
{
    if (index >= addresses.size())
        co_return std::nullopt;
    auto trying = tester->tryConnection(controllerIp, addresses.at(index));
    const bool reached = co_await std::move(trying);
    if (reached)
        co_return addresses.at(index);
    auto rest = tryFrom(std::move(tester), std::move(controllerIp), std::move(addresses), index + 1);
    co_return co_await std::move(rest);
}

} // namespace infra
