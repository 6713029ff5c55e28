#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

namespace ui {

class OmTheme;

// A 40 x 40 rounded box in the filled-button colour with a 16-px icon in the page background colour.
class OmPrimarySvgIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    OmPrimarySvgIconButton(AppIcons icon, std::function<void()> onPressed,
        std::optional<QColor> backgroundColor = std::nullopt, std::optional<QColor> iconColor = std::nullopt,
        QWidget* parent = nullptr);

    // The icon's colour read from the theme at each paint, so it follows a change of theme.
    void setIconColorPick(std::function<QColor(const OmTheme&)> pick);

    QColor boxColor() const;
    QColor iconColor() const;
    QSize sizeHint() const override { return { 40, 40 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcons m_icon;
    std::function<void()> m_onPressed;
    std::optional<QColor> m_background;
    std::optional<QColor> m_iconColor;
    std::function<QColor(const OmTheme&)> m_iconColorPick;
};

} // namespace ui
