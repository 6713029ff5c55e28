#pragma once

#include "infrastructure/platform_adapters/memory_shared_preferences.h"
#include "infrastructure/platform_adapters/shared_prefs.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/quorvane_connection/http_client_provider.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/rest_caller.h"
#include "support/controller/simulated_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {

// A REST caller logged in to its own simulated controller on a loopback address of its own, with the
// controller's certificate pinned, and the monitor's publications collected.
class TransportFixture : public ::testing::Test
{
public:
    // A loopback address that no other test process uses, for a controller at a fixed port.
    static QHostAddress nextProcessLoopbackAddress();

protected:
    // A controller at `port` (0: a free one) gets a loopback address that no other test process uses.
    explicit TransportFixture(
        const TestCertificate& presented = TestCertificate::primary(), quint16 port = 0);

    void logIn(const QString& password = QStringLiteral("pandoret"));
    // Runs the event loop until the monitor's posted publications have arrived.
    void settle();

    static QHostAddress nextLoopbackAddress();

    std::shared_ptr<domain::Preferences> preferences;
    std::shared_ptr<infra::CertificatePinStore> pins;
    std::shared_ptr<infra::CommunicationMonitor> monitor;
    std::unique_ptr<SimulatedController> controller;
    std::shared_ptr<infra::RestCaller> caller;
    std::vector<domain::CommunicationError> errors;
    std::vector<domain::CommunicationBusyIdle> busyIdle;

private:
    foundation::StreamSubscription m_errorSubscription;
    foundation::StreamSubscription m_busyIdleSubscription;
};

} // namespace test
