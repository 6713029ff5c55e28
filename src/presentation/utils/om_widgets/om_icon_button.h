#pragma once

#include "presentation/utils/styles/app_icons.h"

#include <QAbstractButton>
#include <QPainter>
#include <functional>
#include <optional>

namespace ui {

// A flat button showing one tinted icon; without a callback it cannot be pressed.
class OmIconButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    OmIconButton(AppIcons icon, Callback onPressed, double size,
        std::optional<QColor> colorFilter = std::nullopt, bool useSizeAsMinWidth = false,
        QWidget* parent = nullptr);

    AppIcons icon() const { return m_icon; }
    QColor iconColor() const;
    void setIconColor(std::optional<QColor> color);
    // How the colour filter meets the icon: source-in tints it, destination-in keeps its own colours.
    void setColorFilterMode(QPainter::CompositionMode mode);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIcons m_icon;
    Callback m_onPressed;
    double m_size;
    std::optional<QColor> m_colorFilter;
    bool m_useSizeAsMinWidth;
    QPainter::CompositionMode m_filterMode = QPainter::CompositionMode_SourceIn;
};

} // namespace ui
