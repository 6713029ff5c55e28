#pragma once

#include "domain/quorvane_system/communication/communication_busy_idle.h"
#include "domain/quorvane_system/communication/communication_error.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/rest_model/request_type.h"

#include <QSet>
#include <QString>
#include <QTimer>

#include <optional>

namespace infra {

// Watches the conversation with the controller from outside: publishes communication errors (no answer, a
// login no longer accepted, unreadable answers, a controller that restarted on its own, configuration changed
// by someone else) and whether writes are under way.
class CommunicationMonitor
{
public:
    CommunicationMonitor();

    // Once per request: the answer's status and change headers, or 408 without headers when none came.
    void checkQuorvaneConfigInterrupted(RequestType type, int statusCode, std::optional<int> changeCounter,
        const std::optional<QString>& lastChangedBy, const QSet<int>& ignoredCodes = {});
    void registerWritingRequest();
    void registerAnswer();
    void addParsingError();
    // Forgets what was learned about the controller (logout, reload).
    void resetConnection();
    // The next falling change counter is a requested restart, not a crash.
    void registerExpectedRestart();

    foundation::Stream<domain::CommunicationError> communicationError() const { return m_errors.stream(); }
    foundation::Stream<domain::CommunicationBusyIdle> communicationState() const
    {
        return m_busyIdle.stream();
    }

private:
    void checkLastChangedBy(const QString& text);
    void checkCounter(RequestType type, int counter);
    void publish(domain::CommunicationError error);
    void becomeIdle();

    bool m_counterInitialized = false;
    int m_changeCounter = 0;
    QString m_lastChangedBy;
    int m_pendingWrites = 0;
    foundation::StreamController<domain::CommunicationError> m_errors;
    foundation::StreamController<domain::CommunicationBusyIdle> m_busyIdle;
    QTimer m_idleTimer;
    QTimer m_busyTimeoutTimer;
    bool m_ownWriteSeen = false;
    bool m_expectingRestart = false;
};

} // namespace infra
