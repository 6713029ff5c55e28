#include "infrastructure/platform_adapters/connectivity/host_connectivity.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace infra {
namespace {

bool hasIpv4(const QNetworkInterface& interface)
{
    const auto entries = interface.addressEntries();
    return std::any_of(entries.cbegin(), entries.cend(), [](const QNetworkAddressEntry& entry) {
        return entry.ip().protocol() == QAbstractSocket::IPv4Protocol;
    });
}

ConnectivityKind kindOf(const QNetworkInterface& interface)
{
    switch (interface.type()) {
    case QNetworkInterface::Ethernet:
        return ConnectivityKind::ethernet;
    case QNetworkInterface::Wifi:
        return ConnectivityKind::wifi;
    default:
        return ConnectivityKind::other;
    }
}

} // namespace

HostConnectivity::HostConnectivity()
{
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance())
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
        [this] { m_changes.add(currentKinds()); });
}

ConnectivityKinds HostConnectivity::currentKinds()
{
    ConnectivityKinds kinds;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        const bool usable = flags.testFlag(QNetworkInterface::IsUp)
            && flags.testFlag(QNetworkInterface::IsRunning) && !flags.testFlag(QNetworkInterface::IsLoopBack);
        if (usable && hasIpv4(interface) && !kinds.contains(kindOf(interface)))
            kinds.append(kindOf(interface));
    }
    if (kinds.isEmpty())
        kinds.append(ConnectivityKind::none);
    return kinds;
}

QCoro::Task<ConnectivityKinds> HostConnectivity::checkConnectivity()
{
    co_return currentKinds();
}

foundation::Stream<ConnectivityKinds> HostConnectivity::onConnectivityChanged()
{
    return m_changes.stream();
}

} // namespace infra
