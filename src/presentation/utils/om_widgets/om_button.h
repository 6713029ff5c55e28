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

// The kit's text button: a rounded box with a centred label that sits in the
// busy wrapper. Its variant picks the colours: filled (black on white, red
// while active), tonal (the filled look with its own active colours) or outline
// (a 1-px side in the label colour; being active does not change its look).
// Its enabled state decides its look and its click: setting a callback switches
// it on, removing one switches it off, and a caller may switch it off itself.
// Being busy greys and deafens it without touching the enabled state, so the end
// of the work never switches on a button its caller switched off.
class OmButton : public QAbstractButton
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    enum class Variant { filled, tonal, outline };

    OmButton(Variant variant, const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr);

    void setOnPressed(Callback onPressed);
    void setLoading(bool loading);
    void setActive(bool active);
    bool isLoading() const { return m_loading; }
    bool isActive() const { return m_active; }
    // Pressable: enabled, a callback is set and no work runs.
    bool isPressable() const { return isEnabled() && m_onPressed && !m_loading; }

    OmButtonStyle currentStyle() const;
    QColor backgroundColor() const;
    QColor labelColor() const;
    OmLabel* label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    QMargins padding() const;

    Variant m_variant;
    Callback m_onPressed;
    bool m_loading;
    bool m_active;
    OmLabel* m_label;
    OmShimmer* m_shimmer;
};

} // namespace ui
