#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QPalette>
#include <optional>

namespace ui {

// What the desktop says about light or dark: the portal's "color-scheme" setting over D-Bus when a portal
// answers, otherwise the lightness of the palette the platform gave the application at start.
class ColorSchemeSource : public QObject
{
    Q_OBJECT
public:
    explicit ColorSchemeSource(QObject* parent = nullptr);

    bool prefersDark() const;

    // The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
    void setPortalValue(uint value);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void readPortal();

    QPalette m_platformPalette;
    std::optional<uint> m_portalValue;
};

} // namespace ui
