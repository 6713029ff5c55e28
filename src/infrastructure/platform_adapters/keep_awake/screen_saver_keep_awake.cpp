#include "infrastructure/platform_adapters/keep_awake/screen_saver_keep_awake.h"

#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>

#include <stdexcept>

namespace infra {
namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

} // namespace

QCoro::Task<> ScreenSaverKeepAwake::enable()
{
    const auto cookie = m_cookie;
    auto locking = m_calls.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (cookie->has_value())
        co_return;
    auto calling = call(QStringLiteral("Inhibit"),
        { QStringLiteral("Quorvane"), QStringLiteral("Live input events are being shown") });
    const QDBusMessage reply = co_await std::move(calling);
    if (reply.arguments().isEmpty())
        throw std::runtime_error("the screen saver answered Inhibit without a cookie");
    *cookie = reply.arguments().constFirst().toUInt();
}

QCoro::Task<> ScreenSaverKeepAwake::disable()
{
    const auto cookie = m_cookie;
    auto locking = m_calls.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!cookie->has_value())
        co_return;
    const uint held = **cookie;
    cookie->reset();
    auto calling = call(QStringLiteral("UnInhibit"), { held });
    co_await std::move(calling);
}

QCoro::Task<QDBusMessage> ScreenSaverKeepAwake::call(QString method, QList<QVariant> arguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw std::runtime_error("no session bus: " + bus.lastError().message().toStdString());
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    // D-Bus calls end with a time-out of their own, so the wait is bounded.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    auto finishing = qCoro(watcher, &QDBusPendingCallWatcher::finished);
    co_await std::move(finishing);
    QDBusMessage reply = watcher->reply();
    watcher->deleteLater();
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw std::runtime_error(
            (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    co_return reply;
}

} // namespace infra
