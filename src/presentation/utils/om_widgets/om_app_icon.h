#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class OmTheme;

// Draws one icon of the set, tinted in one colour (source-in), centred in a size x size box.
class OmAppIcon : public QWidget
{
    Q_OBJECT
public:
    explicit OmAppIcon(AppIcons icon, double size = 20, std::optional<QColor> color = std::nullopt,
        QWidget* parent = nullptr);

    AppIcons icon() const { return m_icon; }
    void setIcon(AppIcons icon);
    void setColor(std::optional<QColor> color);
    // A tint taken from the current theme at each paint.
    void setColorPick(std::function<QColor(const OmTheme&)> pick);
    // The tint when none is given: the theme's primary colour.
    QColor effectiveColor() const;

    QSize sizeHint() const override;

    // The tinted icon as a pixmap for the device pixel ratio given.
    static QPixmap render(AppIcons icon, double size, const QColor& color, double devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // `side` device pixels square.
    static QPixmap tinted(AppIcons icon, int side, const QColor& color);

    AppIcons m_icon;
    double m_size;
    std::optional<QColor> m_color;
    std::function<QColor(const OmTheme&)> m_colorPick;
};

} // namespace ui
