#include "presentation/utils/styles/theme_manager.h"

#include "presentation/utils/styles/color_scheme_source.h"
#include "presentation/utils/styles/om_style.h"

#include <QApplication>
#include <QVariantAnimation>
#include <QWidget>

namespace ui {

ThemeManager::ThemeManager(ColorSchemeSource* source, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_animation(new QVariantAnimation(this))
{
    m_targetDark = isDarkMode();
    m_theme = m_targetDark ? OmThemes::darkTheme() : OmThemes::lightTheme();
    m_animation->setDuration(animationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const OmTheme& target = m_targetDark ? OmThemes::darkTheme() : OmThemes::lightTheme();
        show(OmTheme::lerp(m_from, target, value.toDouble()));
    });
    if (m_source)
        connect(m_source, &ColorSchemeSource::changed, this, &ThemeManager::follow);
    show(m_theme);
}

ThemeManager::~ThemeManager() = default;

ThemeManager& ThemeManager::instance()
{
    static auto* manager = [] {
        // Plain Qt widgets (scroll bars, spin boxes, focus frames) paint with the theme as well.
        OmStyle::install();
        return new ThemeManager(new ColorSchemeSource(qApp), qApp);
    }();
    return *manager;
}

void ThemeManager::setThemeMode(ThemeMode mode)
{
    m_mode = mode;
    follow();
}

bool ThemeManager::isDarkMode() const
{
    switch (m_mode) {
    case ThemeMode::light:
        return false;
    case ThemeMode::dark:
        return true;
    case ThemeMode::system:
        break;
    }
    return m_source && m_source->prefersDark();
}

void ThemeManager::finishAnimation()
{
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->setCurrentTime(animationMs);
}

void ThemeManager::follow()
{
    const bool dark = isDarkMode();
    if (dark == m_targetDark)
        return;
    m_targetDark = dark;
    m_from = m_theme;
    m_animation->stop();
    m_animation->start();
}

void ThemeManager::show(const OmTheme& theme)
{
    m_theme = theme;
    // The palette change reaches every widget, so custom-painted ones repaint with the new colours.
    QApplication::setPalette(theme.palette());
    Q_EMIT themeChanged();
}

} // namespace ui
