#pragma once

#include "domain/platform/platform_info.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "foundation/async/clock.h"
#include "infrastructure/rest_api/rest_api/i_network_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <exception>
#include <memory>

namespace foundation {
class ServiceLocator;
}

namespace infra {

namespace detail {
// Everything a running login touches; shared with its coroutines, which may outlive the adapter.
struct RestConnectionState;
} // namespace detail

// Logs in to one controller over the REST transport and keeps the record of the connected controller.
// A login either ends with the connected record or leaves neither a record nor an error subscription.
// A controller whose certificate is not pinned yet, or differs from the pinned one, fails the login at its
// first handshake with UntrustedCertificateException before any signed request reaches it.
class RestConnectionAdapter : public domain::QuorvaneConnectionAdapter
{
public:
    // `registry` holds the registered controller record during a session; `clock` gives the time a
    // superuser's login sets on the controller.
    RestConnectionAdapter(std::shared_ptr<ISystemRestApi> systemApi,
        std::shared_ptr<INetworkRestApi> networkApi, std::shared_ptr<domain::PlatformInfo> platformInfo,
        std::shared_ptr<CommunicationMonitor> monitor, std::shared_ptr<IRestCaller> restCaller,
        std::shared_ptr<foundation::Clock> clock, foundation::ServiceLocator& registry);

    QCoro::Task<std::shared_ptr<const domain::Quorvane>> connect(
        domain::QuorvaneAddress address, domain::Username username, domain::Password password) override;
    QCoro::Task<> disconnect() override;
    QCoro::Task<> reconnect() override;
    foundation::Stream<domain::SessionError> sessionErrorState() const override;
    std::shared_ptr<const domain::Quorvane> connectedQuorvane() const override;
    void updateHostname(QString hostname) override;
    void updatePassword(domain::Password password) override;

private:
    std::shared_ptr<detail::RestConnectionState> m_state;
};

} // namespace infra
