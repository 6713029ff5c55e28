#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

namespace ui {

class OmTheme;

// A flat button showing one tinted icon; without a callback it cannot be pressed.
class OmIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmIconButton(AppIcons icon, Callback onPressed, double size,
        std::optional<QColor> colorFilter = std::nullopt, bool useSizeAsMinWidth = false,
        QWidget* parent = nullptr);

    // The icon drawn in the current theme.
    AppIcons icon() const;
    // A variant of the icon for the dark theme, chosen at each paint.
    void setDarkIcon(AppIcons icon);
    QColor iconColor() const;
    void setIconColor(std::optional<QColor> color);
    // The tint taken from the theme at each paint when no fixed colour is set (the primary colour unless
    // picked otherwise).
    void setIconColorPick(std::function<QColor(const OmTheme&)> pick);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcons m_icon;
    std::optional<AppIcons> m_darkIcon;
    Callback m_onPressed;
    double m_size;
    std::optional<QColor> m_colorFilter;
    std::function<QColor(const OmTheme&)> m_colorPick;
    bool m_useSizeAsMinWidth;
};

} // namespace ui
