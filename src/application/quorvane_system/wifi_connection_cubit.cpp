#include "application/quorvane_system/wifi_connection_cubit.h"

#include "application/quorvane_system/quorvane_connection_state.h"
#include "domain/platform/wifi_connection_repository.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/event_listeners.h"

#include <QCoreApplication>

namespace app {
WifiConnectionCubit::WifiConnectionCubit(std::shared_ptr<domain::IWifiConnectionRepository> repository,
    std::shared_ptr<foundation::EventBus> eventBus, bool isDesktop)
    : Cubit(WifiConnectionState(WifiConnectionState::Unknown {}))
    , m_repository(std::move(repository))
    , m_isDesktop(isDesktop)
{
    m_statusSubscription = m_repository->wifiConnectivityChanges().listen(
        [this](const domain::WifiConnectivityStatus& status) { handleStatus(status); });
    foundation::listenToEvent<QuorvaneConnectionState>(m_listeners, *eventBus,
        [this](const QuorvaneConnectionState& state) { handleQuorvaneConnectionState(state); });
}

WifiConnectionCubit::~WifiConnectionCubit() = default;

void WifiConnectionCubit::connectionInit()
{
    m_repository->subscribeToConnectivityChanges();
}

void WifiConnectionCubit::handleQuorvaneConnectionState(const QuorvaneConnectionState& state)
{
    if (state.is<QuorvaneConnectionState::Authorized>())
        m_networkNameAtLogin = m_currentNetworkName;
    else if (state.is<QuorvaneConnectionState::Unauthorized>())
        m_networkNameAtLogin.clear();
}

void WifiConnectionCubit::lifecycleChanged(AppLifecycleState state)
{
    m_lastLifecycleState = state;
    if (state == AppLifecycleState::resumed && !isClosed())
        foundation::fireAndForget(m_repository->triggerCheck(), QStringLiteral("connectivity check"));
}

void WifiConnectionCubit::close()
{
    m_statusSubscription.cancel();
    QObject::disconnect(QCoreApplication::instance(), nullptr, this, nullptr);
    m_listeners.dispose();
    Cubit::close();
}

void WifiConnectionCubit::handleStatus(const domain::WifiConnectivityStatus& status)
{
    switch (status.status) {
    case domain::WifiConnectionStatus::unknown:
        emit(WifiConnectionState(WifiConnectionState::Unknown {}));
        return;
    case domain::WifiConnectionStatus::notConnected:
        emit(WifiConnectionState(WifiConnectionState::NotConnected {}));
        return;
    case domain::WifiConnectionStatus::connected:
        handleConnected(status.name.value_or(QString()));
        return;
    }
}

void WifiConnectionCubit::handleConnected(const QString& name)
{
    const bool sameNetwork = m_networkNameAtLogin.isEmpty() || name == m_networkNameAtLogin;
    if (m_isDesktop || !name.isEmpty() || m_rememberedLifecycleState == AppLifecycleState::resumed)
        emit(WifiConnectionState(WifiConnectionState::Connected { name, sameNetwork }));
    if (!name.isEmpty())
        m_rememberedLifecycleState = m_lastLifecycleState;
    else if (m_lastLifecycleState == AppLifecycleState::inactive
        && m_rememberedLifecycleState == AppLifecycleState::resumed)
        m_rememberedLifecycleState = AppLifecycleState::inactive;
    m_currentNetworkName = name;
}

} // namespace app
