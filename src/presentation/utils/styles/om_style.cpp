/*
 * Replaces selected parts of Fusion's drawing and leaves the rest to it through QProxyStyle. For
 * scroll bars, scrollBarRect supplies the geometry both to subControlRect, which Qt uses for hit
 * testing, and to drawScrollBar, so what is painted and what reacts to the mouse stay the same.
 * Spin boxes keep Fusion's geometry and change only their painting. The focus ring depends on a
 * window attribute that the event filter clears; that filter is attached and detached by the
 * application-wide polish and unpolish.
 */
#include "presentation/utils/styles/om_style.h"

#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/om_focus_mark.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace ui {
namespace {

constexpr int scrollBarHandleMinimum = 32;
constexpr int scrollBarHandleInset = 2;

// A chevron pointing up or down, centred in `box`.
void drawChevron(QPainter& painter, const QRectF& box, bool up, const QColor& color)
{
    // Half the chevron's width is a quarter of the box's shorter side, and its height is the same
    // as that half. A 16 x 12 box gives half = 3; pointing down, tip is 1.5 and the path runs from
    // (-3, -1.5) over (0, 1.5) to (3, -1.5) around the centre. Since y grows downwards, a negative
    // tip points up.
    const double half = std::min(box.width(), box.height()) / 4;
    const QPointF centre = box.center();
    const double tip = up ? -half / 2 : half / 2;
    QPainterPath path;
    path.moveTo(centre + QPointF(-half, -tip));
    path.lineTo(centre + QPointF(0, tip));
    path.lineTo(centre + QPointF(half, -tip));
    painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

// The proxy takes ownership of the Fusion style it is given.
OmStyle::OmStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("OmStyle"));
}

void OmStyle::install()
{
    // QApplication takes ownership of the new style and deletes the one it replaces, so the
    // pointer needs no keeping.
    if (!qobject_cast<OmStyle*>(QApplication::style()))
        QApplication::setStyle(new OmStyle);
}

int OmStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    // The same minimum as in scrollBarRect, so code asking for the metric agrees with the handle's
    // real size.
    case PM_ScrollBarSliderMin:
        return scrollBarHandleMinimum;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect OmStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const
{
    if (control == CC_ScrollBar)
        return scrollBarRect(option, sub);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

// The whole bar is the groove: no arrow buttons, the handle's length in proportion to the page shown.
QRect OmStyle::scrollBarRect(const QStyleOptionComplex* option, SubControl sub) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!bar)
        return {};
    const QRect whole = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? whole.width() : whole.height();
    // Widened to 64 bits because the difference of two ints, such as a huge maximum and a negative
    // minimum, can overflow an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // The handle is to the bar as the page is to the whole content (range plus page). A length of
    // 200, range 300 and page 100 give 200 * 100 / 400 = 50; a page of 10 gives 6, raised to 32.
    // The lower bound is itself cut to the length, because std::clamp needs its bounds in order
    // when a bar is shorter than 32. With no range the handle fills the bar.
    const int handle = range > 0 ? std::clamp(int(length * qint64(bar->pageStep) / (range + bar->pageStep)),
                           std::min(scrollBarHandleMinimum, length), length)
                                 : length;
    // The handle can only travel over what it leaves free. In the example above that is 150, so
    // position 150 of 0 to 300 starts it at 75: the sub page covers 0 to 75, the handle 75 to 125
    // and the add page 125 to 200. upsideDown mirrors the position.
    const int start = sliderPositionFromValue(
        bar->minimum, bar->maximum, bar->sliderPosition, length - handle, bar->upsideDown);
    // Maps a stretch along the bar to a rectangle, so the cases below need not know the
    // orientation.
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(whole.x() + from, whole.y(), size, whole.height())
                          : QRect(whole.x(), whole.y() + from, whole.width(), size);
    };
    switch (sub) {
    case SC_ScrollBarGroove:
        return whole;
    case SC_ScrollBarSlider:
        return along(start, handle);
    case SC_ScrollBarSubPage:
        return along(0, start);
    case SC_ScrollBarAddPage:
        return along(start + handle, length - start - handle);
    // The arrow buttons land here and get an empty rectangle, which leaves nothing to click.
    default:
        return {};
    }
}

void OmStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ScrollBar)
        drawScrollBar(option, painter);
    else if (control == CC_SpinBox)
        drawSpinBox(option, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void OmStyle::drawScrollBar(const QStyleOptionComplex* option, QPainter* painter) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // With nothing to scroll the bar stays blank, although scrollBarRect would return a
    // full-length handle.
    if (!bar || bar->maximum <= bar->minimum)
        return;
    const OmTheme& theme = currentTheme();
    // Being hovered or pressed is not enough; the handle itself must be the active part, so the
    // pointer over the empty track leaves the colour as it is.
    const bool held
        = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_Sunken | State_MouseOver));
    const QRectF handle = QRectF(scrollBarRect(option, SC_ScrollBarSlider))
                              .adjusted(scrollBarHandleInset, scrollBarHandleInset, -scrollBarHandleInset,
                                  -scrollBarHandleInset);
    // Half the thinner side makes the ends round: a bar 10 thick leaves 6 after the insets, hence
    // a radius of 3.
    const double radius = std::min(handle.width(), handle.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(
        theme.color(held ? OmColorExtension::scrollBarHandleActive : OmColorExtension::scrollBarHandle));
    painter->drawRoundedRect(handle, radius, radius);
    painter->restore();
}

// The field of the kit's input fields, with chevrons for the steps that are possible.
void OmStyle::drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (!box)
        return;
    const OmTheme& theme = currentTheme();
    const bool focused = box->state & State_HasFocus;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(theme.scheme(SchemeColor::secondaryHeader));
    painter->setPen(focused ? QPen(theme.scheme(SchemeColor::primary), 1) : Qt::NoPen);
    // Moving the edges in by half a pixel centres the 1 pixel outline on whole pixels and keeps it
    // inside the widget.
    painter->drawRoundedRect(QRectF(box->rect).adjusted(0.5, 0.5, -0.5, -0.5), Corners::smBorderCircular,
        Corners::smBorderCircular);
    const bool enabled = box->state & State_Enabled;
    // A chevron turns inactive when the box is disabled or when stepEnabled lacks its direction,
    // as at the maximum for the upper one.
    const auto chevron = [&](SubControl sub, QAbstractSpinBox::StepEnabledFlag step) {
        const bool possible = enabled && (box->stepEnabled & step);
        drawChevron(*painter, subControlRect(CC_SpinBox, option, sub, widget), sub == SC_SpinBoxUp,
            theme.color(possible ? OmColorExtension::iconActive : OmColorExtension::iconInactive));
    };
    if (box->buttonSymbols != QAbstractSpinBox::NoButtons) {
        chevron(SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled);
        chevron(SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled);
    }
    painter->restore();
}

void OmStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // The theme's ring instead of a dotted rectangle, and only for a focus the keyboard brought.
        if (option->state & State_KeyboardFocusChange)
            OmFocusMark::paintRing(*painter, QRectF(option->rect), Corners::smBorderCircular);
        // Returns in both cases, or Fusion would add its own focus frame.
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void OmStyle::polish(QWidget* widget)
{
    // The base runs first, so the palette change below is made on top of whatever it sets.
    QProxyStyle::polish(widget);
    // The field paints its own fill: the text part of a spin box lets it show through in every theme.
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(widget)) {
        QPalette palette = spinBox->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        spinBox->setPalette(palette);
    }
}

void OmStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    // A filter on the application sees events before their receivers do, so one filter serves all
    // windows.
    application->installEventFilter(this);
}

void OmStyle::unpolish(QApplication* application)
{
    // Without this the style would go on filtering events after another has taken its place.
    application->removeEventFilter(this);
    QProxyStyle::unpolish(application);
}

bool OmStyle::eventFilter(QObject* watched, QEvent* event)
{
    // Application filters also receive events for objects that are not widgets; the isWidgetType
    // test is what makes the static_cast below valid.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // Qt derives State_KeyboardFocusChange from this window attribute, and drawPrimitive tests
        // that state before it paints the ring.
        if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange, false);
            // Clearing the attribute repaints nothing by itself; without the update the ring would
            // stay visible until the next paint.
            if (QWidget* focused = QApplication::focusWidget())
                focused->update();
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace ui
