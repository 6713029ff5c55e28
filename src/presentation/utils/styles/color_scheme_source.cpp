/*
 * Keeps the desktop's light or dark preference up to date over D-Bus. The constructor subscribes
 * to changes before it requests the current value, so a change in between is not lost. The signal
 * and the asynchronous reply both end in setPortalValue, which stores the number and emits changed
 * when the outcome differs. prefersDark derives its answer from the stored state at each call.
 */
#include "presentation/utils/styles/color_scheme_source.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>

namespace ui {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// Read answers a variant that may itself hold a variant (older portals nest it once more).
uint unwrap(QVariant value)
{
    // Loops because the nesting depth varies. A value that is no number becomes 0 in toUInt and so
    // counts as no preference.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}
} // namespace

ColorSchemeSource::ColorSchemeSource(QObject* parent)
    : QObject(parent)
    , m_platformPalette(QGuiApplication::palette())
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is subscribed or read, and the palette decides unless a caller
    // sets a value.
    if (!bus.isConnected())
        return;
    // The slot is looked up by its text signature at run time, so a change to its name or
    // parameter types must be repeated here; the compiler does not check it.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    readPortal();
}

bool ColorSchemeSource::prefersDark() const
{
    // Any non-zero value other than 1 counts as light. With 0 or no value yet, the window colour
    // decides on a scale of 0 to 255.
    if (m_portalValue && *m_portalValue != 0)
        return *m_portalValue == 1;
    return m_platformPalette.color(QPalette::Window).lightness() < 128;
}

void ColorSchemeSource::setPortalValue(uint value)
{
    // Compares outcomes, not numbers: going from 0 to 2 on a light palette stores the 2 but emits
    // nothing.
    const bool before = prefersDark();
    m_portalValue = value;
    if (prefersDark() != before)
        Q_EMIT changed();
}

void ColorSchemeSource::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        setPortalValue(unwrap(value.variant()));
}

void ColorSchemeSource::readPortal()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << appearanceGroup << colorSchemeKey;
    // Asynchronous: the UI thread never waits for the bus; until the answer the palette decides.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    // `this` as context drops the connection if the source is destroyed first. On an error,
    // including the timeout of 2000 ms, the stored value stays as it was.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QVariant> reply = *done;
        if (!reply.isError())
            setPortalValue(unwrap(reply.value()));
        done->deleteLater();
    });
}

} // namespace ui
