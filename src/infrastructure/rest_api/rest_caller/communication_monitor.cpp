#include "infrastructure/rest_api/rest_caller/communication_monitor.h"

#include "foundation/async/time_source.h"
#include "infrastructure/rest_api/rest_caller/status_codes.h"

namespace infra {
namespace {

using namespace std::chrono_literals;

// Writes that follow each other this closely form one busy phase.
constexpr auto idleDelay = 200ms;
// A busy phase never shows longer than this, whatever its writes do.
constexpr auto busyTimeout = 5s;

// A request the controller refused reaches its caller as a DomainError, and the page that asked shows it
// with its own retry or correction. The session hears only of what no page can mend: an answer that did
// not come (408) and a login the controller no longer accepts (401).
bool concernsTheSession(int statusCode)
{
    return statusCode == 401 || statusCode == 408;
}

} // namespace

CommunicationMonitor::CommunicationMonitor()
{
    m_idleTimer.setSingleShot(true);
    m_busyTimeoutTimer.setSingleShot(true);
    QObject::connect(
        &m_idleTimer, &QTimer::timeout, [this] { m_busyIdle.add(domain::CommunicationBusyIdle::idle); });
    QObject::connect(&m_busyTimeoutTimer, &QTimer::timeout, [this] { becomeIdle(); });
}

void CommunicationMonitor::checkQuorvaneConfigInterrupted(RequestType type, int statusCode,
    std::optional<int> changeCounter, const std::optional<QString>& lastChangedBy,
    const QSet<int>& ignoredCodes)
{
    const QString text = lastChangedBy.value_or(QString());
    if (!StatusCodes::isSuccess(statusCode)) {
        if (concernsTheSession(statusCode) && !ignoredCodes.contains(statusCode))
            publish(StatusCodes::communicationError(statusCode));
        return;
    }
    if (!m_ownWriteSeen && isWrite(type)) {
        m_ownWriteSeen = true;
        m_lastChangedBy = text;
    }
    // An answer without a usable counter tells nothing about the counter: the stored one stays.
    if (!m_counterInitialized) {
        if (changeCounter) {
            m_changeCounter = *changeCounter;
            m_counterInitialized = true;
        }
        return;
    }
    if (m_pendingWrites > 1)
        return;
    if (m_ownWriteSeen)
        checkLastChangedBy(text);
    if (changeCounter)
        checkCounter(type, *changeCounter);
}

void CommunicationMonitor::registerWritingRequest()
{
    if (m_pendingWrites == 0) {
        if (m_idleTimer.isActive()) {
            m_idleTimer.stop();
        } else {
            m_busyIdle.add(domain::CommunicationBusyIdle::busy);
            foundation::TimeSource::setInterval(m_busyTimeoutTimer, busyTimeout);
            m_busyTimeoutTimer.start();
        }
    }
    ++m_pendingWrites;
}

void CommunicationMonitor::registerAnswer()
{
    if (m_pendingWrites == 0)
        return;
    if (--m_pendingWrites == 0) {
        foundation::TimeSource::setInterval(m_idleTimer, idleDelay);
        m_idleTimer.start();
        m_busyTimeoutTimer.stop();
    }
}

void CommunicationMonitor::addParsingError()
{
    publish(domain::CommunicationError::unknown);
}

void CommunicationMonitor::resetConnection()
{
    m_counterInitialized = false;
    m_ownWriteSeen = false;
    m_expectingRestart = false;
    m_changeCounter = 0;
    m_pendingWrites = 0;
}

void CommunicationMonitor::registerExpectedRestart()
{
    m_expectingRestart = true;
}

void CommunicationMonitor::checkLastChangedBy(const QString& text)
{
    if (text == m_lastChangedBy)
        return;
    if (m_lastChangedBy.isEmpty()) {
        m_lastChangedBy = text;
        return;
    }
    publish(domain::CommunicationError::foreignConfiguration);
}

void CommunicationMonitor::checkCounter(RequestType type, int counter)
{
    if (m_changeCounter == 0)
        return;
    const int expected = isWrite(type) ? m_changeCounter + 1 : m_changeCounter;
    if (counter < expected - m_pendingWrites) {
        if (!m_expectingRestart)
            publish(domain::CommunicationError::crashed);
    } else if (counter > expected + m_pendingWrites) {
        publish(domain::CommunicationError::foreignConfiguration);
    }
    m_changeCounter = counter;
}

void CommunicationMonitor::publish(domain::CommunicationError error)
{
    m_errors.add(error);
}

void CommunicationMonitor::becomeIdle()
{
    m_busyIdle.add(domain::CommunicationBusyIdle::idle);
    m_pendingWrites = 0;
}

} // namespace infra
