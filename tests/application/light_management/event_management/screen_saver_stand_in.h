#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

namespace test::light_management {

// The desktop's screen saver on the session bus while it lives: records the Inhibit and UnInhibit calls
// it receives ("Inhibit Quorvane" answered with cookie 7, 8, ...; "UnInhibit 7").
class ScreenSaverStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    ScreenSaverStandIn();
    ~ScreenSaverStandIn() override;

    bool isRegistered() const { return m_registered; }
    const QStringList& calls() const { return m_calls; }

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);

private:
    QStringList m_calls;
    uint m_nextCookie = 7;
    bool m_registered = false;
};

} // namespace test::light_management
