/*
 * Builds the REST client stack and a simulated controller for each test and records what the
 * monitor publishes. The constructor wires everything and pins a fingerprint, logIn() then gives
 * the caller address and credentials, and settle() lets publications arrive before a test looks at
 * the vectors.
 */
#include "support/controller/transport_fixture.h"

#include "support/run_task.h"

#include <QCoreApplication>

namespace test {

TransportFixture::TransportFixture(const TestCertificate& presented, quint16 port)
    : preferences(std::make_shared<infra::SharedPrefs>(std::make_shared<infra::MemorySharedPreferences>()))
    , pins(std::make_shared<infra::CertificatePinStore>(preferences))
    , monitor(std::make_shared<infra::CommunicationMonitor>())
    , controller(std::make_unique<SimulatedController>(
          port == 0 ? nextLoopbackAddress() : nextProcessLoopbackAddress(), presented, port))
    , caller(std::make_shared<infra::RestCaller>(std::make_shared<infra::HttpClientProvider>(pins), monitor))
{
    // The callbacks write to members through this; the subscriptions are declared last and
    // therefore destroyed before those vectors.
    m_errorSubscription = monitor->communicationError().listen(
        [this](const domain::CommunicationError& error) { errors.push_back(error); });
    m_busyIdleSubscription = monitor->communicationState().listen(
        [this](const domain::CommunicationBusyIdle& state) { busyIdle.push_back(state); });
    // The pin is the primary certificate's even when another one is presented, which is how a test
    // gets a mismatch.
    pins->pin(controller->host(), TestCertificate::primary().fingerprint);
}

void TransportFixture::logIn(const QString& password)
{
    caller->updateConnectionParameters(
        domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
        domain::Password(password), domain::Username(QStringLiteral("administrator")));
}

void TransportFixture::settle()
{
    spinEventLoop(std::chrono::milliseconds(5));
}

QHostAddress TransportFixture::nextLoopbackAddress()
{
    // One address per test; the free port chosen at listen() keeps parallel test programs apart as well.
    static int next = 1;
    const int n = next++;
    return QHostAddress(QStringLiteral("127.0.%1.%2").arg(10 + n / 250).arg(1 + n % 250));
}

QHostAddress TransportFixture::nextProcessLoopbackAddress()
{
    static int next = 1;
    const int n = next++;
    const qint64 process = QCoreApplication::applicationPid();
    return QHostAddress(
        QStringLiteral("127.%1.%2.%3").arg(100 + process % 150).arg(process / 150 % 250).arg(1 + n % 250));
}

} // namespace test
