#pragma once

#include "presentation/utils/styles/om_theme.h"

#include <QObject>

class QVariantAnimation;

namespace ui {

class ColorSchemeSource;

enum class ThemeMode { system, light, dark };

// Holds the theme mode and the theme every kit widget paints with. In `system` mode it follows the
// desktop's colour scheme; a change blends from the old theme into the new one over 200 ms.
class ThemeManager : public QObject
{
    Q_OBJECT
public:
    explicit ThemeManager(ColorSchemeSource* source, QObject* parent = nullptr);
    ~ThemeManager() override;

    // The application's instance, created at its first use (after the QApplication).
    static ThemeManager& instance();

    ThemeMode themeMode() const { return m_mode; }
    void setThemeMode(ThemeMode mode);
    bool isDarkMode() const;
    // The theme to paint with now (a blend while a change animates).
    const OmTheme& theme() const { return m_theme; }
    // Ends a running blend at once (screenshots, tests).
    void finishAnimation();

    static constexpr int animationMs = 200;

Q_SIGNALS:
    void themeChanged();

private:
    void follow();
    void show(const OmTheme& theme);

    ColorSchemeSource* m_source;
    ThemeMode m_mode = ThemeMode::system;
    bool m_targetDark = false;
    OmTheme m_from;
    OmTheme m_theme;
    QVariantAnimation* m_animation;
};

// The theme of the application's ThemeManager.
inline const OmTheme& currentTheme()
{
    return ThemeManager::instance().theme();
}

} // namespace ui
