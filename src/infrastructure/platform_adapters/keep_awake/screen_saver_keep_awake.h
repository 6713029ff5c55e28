#pragma once

#include "domain/platform/keep_awake.h"
#include "foundation/async/async_mutex.h"

#include <QDBusMessage>

#include <optional>

namespace infra {

// Keeps the display awake through the desktop's screen saver on the session bus
// (org.freedesktop.ScreenSaver Inhibit and UnInhibit). Calls run in the order they were made, so switching
// off always finds the cookie of the switch on before it.
class ScreenSaverKeepAwake : public domain::KeepAwake
{
public:
    QCoro::Task<> enable() override;
    QCoro::Task<> disable() override;

private:
    // The reply of a successful call; throws with the bus's error otherwise.
    static QCoro::Task<QDBusMessage> call(QString method, QList<QVariant> arguments);

    foundation::AsyncMutex m_calls;
    // Shared with calls that are running, which may outlive the adapter.
    std::shared_ptr<std::optional<uint>> m_cookie = std::make_shared<std::optional<uint>>();
};

} // namespace infra
