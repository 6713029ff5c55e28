#include "infrastructure/platform_adapters/connectivity/wifi_connection_repository.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/logger.h"

namespace infra {
WifiConnectionRepository::WifiConnectionRepository(std::shared_ptr<NetworkConnectivity> connectivity,
    std::shared_ptr<WifiNetworkInfo> networkInfo, std::shared_ptr<PermissionInvoker> locationPermission)
    : m_connectivity(std::move(connectivity))
    , m_networkInfo(std::move(networkInfo))
    , m_locationPermission(std::move(locationPermission))
    , m_statuses(foundation::StreamMode::currentValueFirst)
{
    m_statuses.add({ domain::WifiConnectionStatus::unknown, std::nullopt });
}

WifiConnectionRepository::~WifiConnectionRepository() = default;

foundation::Stream<domain::WifiConnectivityStatus> WifiConnectionRepository::wifiConnectivityChanges() const
{
    return m_statuses.stream();
}

void WifiConnectionRepository::subscribeToConnectivityChanges()
{
    if (m_connectivitySubscription)
        return;
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    m_connectivitySubscription
        = m_connectivity->onConnectivityChanged().listen([this, alive](const ConnectivityKinds& kinds) {
              if (alive.alive())
                  foundation::fireAndForget(
                      onConnectivityEventOccurred(kinds), QStringLiteral("connectivity change"));
          });
}

QCoro::Task<> WifiConnectionRepository::triggerCheck()
{
    auto checking = m_connectivity->checkConnectivity();
    const ConnectivityKinds kinds = co_await std::move(checking);
    auto handled = onConnectivityEventOccurred(kinds);
    co_await std::move(handled);
}

void WifiConnectionRepository::dispose()
{
    m_connectivitySubscription.reset();
    m_statuses.close();
}

QCoro::Task<> WifiConnectionRepository::onConnectivityEventOccurred(ConnectivityKinds kinds)
{
    using domain::WifiConnectionStatus;
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    auto askingAddress = m_networkInfo->getWifiIP();
    const std::optional<QString> wifiIp = co_await std::move(askingAddress);
    if (!alive.alive())
        co_return;
    if (kinds.contains(ConnectivityKind::ethernet)) {
        publish(WifiConnectionStatus::connected);
    } else if (kinds.contains(ConnectivityKind::wifi) || wifiIp) {
        auto reading = retrieveWifiName();
        const std::optional<QString> name = co_await std::move(reading);
        if (!alive.alive())
            co_return;
        publish(WifiConnectionStatus::connected, name);
    } else {
        publish(WifiConnectionStatus::notConnected);
    }
    if (!kinds.contains(ConnectivityKind::none))
        co_return;
    auto askingAgain = m_networkInfo->getWifiIP();
    const std::optional<QString> stillWifi = co_await std::move(askingAgain);
    if (!alive.alive() || !stillWifi)
        co_return;
    auto readingAgain = retrieveWifiName();
    const std::optional<QString> name = co_await std::move(readingAgain);
    if (alive.alive())
        publish(WifiConnectionStatus::connected, name);
}

QCoro::Task<std::optional<QString>> WifiConnectionRepository::retrieveWifiName()
{
    if (!requestPermission() || !m_locationServiceEnabled)
        co_return std::nullopt;
    auto reading = foundation::attempt(m_networkInfo->getWifiName());
    const foundation::Attempt<std::optional<QString>> read = co_await std::move(reading);
    if (read.failed()) {
        foundation::log(
            QStringLiteral("networkInfo getWifiName threw: ") + foundation::exceptionText(read.error),
            foundation::LogLevel::exception, QStringLiteral("connection"));
        co_return std::nullopt;
    }
    std::optional<QString> name = *read.value;
    if (name)
        name->remove(QLatin1Char('"'));
    co_return name;
}

bool WifiConnectionRepository::requestPermission()
{
    switch (m_permissionState) {
    case PermissionState::requesting:
    case PermissionState::denied:
        return false;
    case PermissionState::granted:
        return true;
    case PermissionState::unknown:
        break;
    }
    m_permissionState = PermissionState::requesting;
    PermissionInvoker::Callbacks callbacks;
    callbacks.onGranted = [this](bool serviceEnabled) {
        foundation::log(QStringLiteral("Location permission granted, Service is ")
                + (serviceEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled")),
            foundation::LogLevel::verbose, PermissionInvoker::logSection);
        m_locationServiceEnabled = serviceEnabled;
    };
    callbacks.onDenied = [] {
        foundation::log(QStringLiteral("Location permission denied"), foundation::LogLevel::verbose,
            PermissionInvoker::logSection);
    };
    callbacks.onPermanentlyDenied = [] {
        foundation::log(QStringLiteral("Location permission permanently denied"),
            foundation::LogLevel::verbose, PermissionInvoker::logSection);
    };
    const bool granted = m_locationPermission->request(callbacks);
    m_permissionState = granted ? PermissionState::granted : PermissionState::denied;
    return granted;
}

void WifiConnectionRepository::publish(domain::WifiConnectionStatus status, std::optional<QString> name)
{
    m_statuses.add({ status, std::move(name) });
}

} // namespace infra
