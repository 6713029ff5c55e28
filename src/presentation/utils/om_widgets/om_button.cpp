/*
 * Maps variant, active flag and pressability to colours and text styles, and paints a button from
 * them. Nothing about the look is cached: painting and the label's style callback both go through
 * currentStyle() and isPressable(). Each state change therefore has to end in refresh(), which
 * brings focus, cursor and painting in line. The label lies inside the shimmer, whose geometry the
 * button sets itself on a resize, since no layout is used.
 */
#include "presentation/utils/om_widgets/om_button.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {
namespace {

using C = OmColorExtension;
using T = OmTextExtension;

// The look of a variant, and its look while active.
struct VariantStyles
{
    OmButtonStyle normal;
    OmButtonStyle active;
};

VariantStyles stylesOf(OmButton::Variant variant)
{
    // Also the base of the tonal look below, so a change here shows in both variants.
    const OmButtonStyle filled { C::filledButtonForeground, C::filledButtonBackground,
        C::filledButtonDisabledForeground, C::filledButtonDisabledBackground, T::filledButtonText,
        T::filledButtonText };
    switch (variant) {
    case OmButton::Variant::filled:
        // While active, the normal background colour becomes the text colour.
        return { filled,
            { C::filledButtonBackground, C::filledButtonActiveBackground, C::filledButtonDisabledForeground,
                C::filledButtonDisabledBackground, T::filledButtonText, T::filledButtonActiveDisabledText } };
    case OmButton::Variant::tonal: {
        // Only the text styles differ from the filled look in the normal state; the colours are
        // shared until the button is active.
        OmButtonStyle tonal = filled;
        tonal.text = T::tonalButtonText;
        tonal.disabledText = T::tonalButtonText;
        return { tonal,
            { C::tonalButtonActiveForeground, C::tonalButtonActiveBackground,
                C::tonalButtonDisabledForeground, C::tonalButtonDisabledBackground, T::tonalButtonActiveText,
                T::tonalButtonActiveDisabledText } };
    }
    case OmButton::Variant::outline:
        break;
    }
    const OmButtonStyle outline { C::outlineButtonForeground, C::outlineButtonBackground,
        C::outlineButtonDisabledForeground, C::outlineButtonDisabledBackground, T::outlineButtonText,
        T::outlineButtonText, true };
    // Both entries are the same, so setActive() stores the flag without a visible change.
    return { outline, outline };
}

} // namespace

OmButton::OmButton(
    Variant variant, const QString& label, Callback onPressed, bool isLoading, bool isActive, QWidget* parent)
    : QAbstractButton(parent)
    , m_variant(variant)
    , m_onPressed(std::move(onPressed))
    , m_loading(isLoading)
    , m_active(isActive)
    , m_label(new OmLabel(label, OmTextExtension::filledButtonText))
    , m_shimmer(new OmShimmer(m_label, isLoading, false, this))
{
    setText(label);
    m_label->setObjectName(QStringLiteral("OmButtonText"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setScaleDown(true);
    // The text style and colour are worked out when the label calls back, so they follow the theme
    // and the button's state. The colour set here replaces the one from the text style.
    m_label->setStylePick([this](const OmTheme& theme) {
        const OmButtonStyle style = currentStyle();
        TextStyle text = theme.text(isPressable() ? style.text : style.disabledText);
        text.color = labelColor();
        return text;
    });
    // Lets the mouse through to the button, which the shimmer covers in part.
    m_shimmer->setAttribute(Qt::WA_TransparentForMouseEvents);
    setEnabled(static_cast<bool>(m_onPressed));
    // A loading button stays enabled and still emits clicked(), so the check here is what holds
    // back the callback.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isPressable())
            m_onPressed();
    });
    refresh();
}

void OmButton::setOnPressed(Callback onPressed)
{
    m_onPressed = std::move(onPressed);
    setEnabled(static_cast<bool>(m_onPressed));
    // Needed besides setEnabled(), which sends no change event when one callback replaces another
    // and the button was already enabled.
    refresh();
}

void OmButton::setLoading(bool loading)
{
    m_loading = loading;
    m_shimmer->setLoading(loading);
    refresh();
}

void OmButton::setActive(bool active)
{
    m_active = active;
    refresh();
}

OmButtonStyle OmButton::currentStyle() const
{
    const VariantStyles styles = stylesOf(m_variant);
    return m_active ? styles.active : styles.normal;
}

QColor OmButton::backgroundColor() const
{
    const OmButtonStyle style = currentStyle();
    return currentTheme().color(isPressable() ? style.background : style.disabledBackground);
}

QColor OmButton::labelColor() const
{
    const OmButtonStyle style = currentStyle();
    return currentTheme().color(isPressable() ? style.foreground : style.disabledForeground);
}

QMargins OmButton::padding() const
{
    // The same padding feeds sizeHint() and resizeEvent(); the two must agree, or the label would
    // not fit at the hinted size.
    const int side = OmResponsive::isPhone(this) ? 25 : 35;
    return { side, 15, side, 15 };
}

QSize OmButton::sizeHint() const
{
    const QMargins p = padding();
    const QSize text = m_label->sizeHint();
    return { text.width() + p.left() + p.right(), text.height() + p.top() + p.bottom() };
}

QSize OmButton::minimumSizeHint() const
{
    return { 48, 32 };
}

void OmButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmButtonStyle style = currentStyle();
    const OmTheme& theme = currentTheme();
    const QColor border = theme.color(OmColorExtension::outlineButtonForeground);
    BoxDecoration { backgroundColor(), style.outlined ? 1.0 : 0.0, border, Corners::smBorderCircular,
        Corners::smBorderCircular }
        .paint(painter, rect());
    OmFocusMark::paint(painter, *this, rect(), Corners::smBorderCircular);
}

void OmButton::resizeEvent(QResizeEvent* event)
{
    // The label keeps its padding while there is room and shrinks with the button
    // when there is not.
    const QMargins p = padding();
    const QSize hint = sizeHint();
    // Example: a label of 100 x 20 with side padding 35 gives a hint of 170 x 50. At a width of 85
    // the factor is 0.5, the side padding 17 after truncation, and the label gets 51. The factors
    // stop at 1, so extra room goes to the label area and not to the padding. The hint is never
    // zero, as the padding alone is at least 50 x 30.
    const double fx = std::min(1.0, double(width()) / hint.width());
    const double fy = std::min(1.0, double(height()) / hint.height());
    const QMargins scaled(int(p.left() * fx), int(p.top() * fy), int(p.right() * fx), int(p.bottom() * fy));
    m_shimmer->setGeometry(rect().marginsRemoved(scaled));
    QAbstractButton::resizeEvent(event);
}

void OmButton::keyPressEvent(QKeyEvent* event)
{
    // Desktop users confirm a focused button with Enter as well as with Space.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() does nothing on a disabled button and otherwise takes the same path as the
        // mouse, including the check for running work.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void OmButton::changeEvent(QEvent* event)
{
    // Catches setEnabled() calls by outside code and a parent being switched off, neither of which
    // passes through this class's setters.
    if (event->type() == QEvent::EnabledChange)
        refresh();
    QAbstractButton::changeEvent(event);
}

void OmButton::refresh()
{
    // Set before the focus is moved, so a button that cannot be pressed is no longer a tab stop.
    // Focus is cleared only if no other widget takes it.
    setFocusPolicy(isPressable() ? Qt::StrongFocus : Qt::NoFocus);
    // A busy button hands the keyboard on, as a switched-off one does.
    if (!isPressable() && hasFocus() && !focusNextChild())
        clearFocus();
    setCursor(isPressable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
    // The label picks its style from the same state, so it is repainted along with the box.
    m_label->update();
}

} // namespace ui
