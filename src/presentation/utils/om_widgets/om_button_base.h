#pragma once

#include "presentation/utils/styles/om_color.h"

#include <QAbstractButton>
#include <functional>

namespace ui {

class OmLabel;
class OmShimmer;
class OmTheme;

// The look of a text button in one state.
struct OmButtonStyle
{
    OmColorExtension foreground;
    OmColorExtension background;
    OmColorExtension disabledForeground;
    OmColorExtension disabledBackground;
    OmTextExtension text;
    OmTextExtension disabledText;
    bool outlined = false;
};

// The shared base of the filled, outline and tonal buttons: a rounded box with a centred label that sits
// in the busy wrapper. Without a callback, or while loading, the button cannot be pressed.
class OmButtonBase : public QAbstractButton
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    void setOnPressed(Callback onPressed);
    void setLoading(bool loading);
    void setActive(bool active);
    bool isLoading() const { return m_loading; }
    bool isActive() const { return m_active; }
    // Pressable: a callback is set and no work runs.
    bool isPressable() const { return m_onPressed && !m_loading; }

    OmButtonStyle currentStyle() const;
    QColor backgroundColor() const;
    QColor labelColor() const;
    OmLabel* label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    OmButtonBase(const QString& label, Callback onPressed, bool isLoading, bool isActive, QWidget* parent);

    virtual OmButtonStyle buttonStyle() const = 0;
    virtual OmButtonStyle activeButtonStyle() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    QMargins padding() const;

    Callback m_onPressed;
    bool m_loading;
    bool m_active;
    OmLabel* m_label;
    OmShimmer* m_shimmer;
};

} // namespace ui
