/*
 * Builds a dialog as one column of icon, title, subtitle and content, placed directly in the outer
 * layout or inside a scroll area. applyWindow() fits paddings, gaps and title style to the window
 * size, and runs again when the dialog gets a parent or is shown. sizeHint() reads the margins
 * that applyWindow() left in the layout, so the two must agree on the window. Closing goes through
 * finish(), which finds the dialog to end from the widget it is given.
 */
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_confirm_button.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_primary_svg_icon_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace ui {

OmBaseDialog::OmBaseDialog(OmDialogFrame frame, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_body(new QWidget)
    , m_content(content)
    , m_scrollable(frame.scrollable)
{
    setObjectName(QStringLiteral("OmDialog"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // An empty alignment lets the content fill the column's width; a centred one keeps its own
    // width.
    const Qt::Alignment alignment = frame.centered ? Qt::AlignHCenter : Qt::Alignment();
    if (frame.icon) {
        column->addWidget(new OmAppIcon(*frame.icon, 30), 0, alignment);
        column->addWidget(VSpace::lg());
    }
    column->addWidget(titleRow(frame));
    // Created with height 0 and collected in m_gaps, because the real height depends on the window
    // and is set by applyWindow().
    m_gaps << new VSpace(0);
    column->addWidget(m_gaps.last());
    if (frame.text && !frame.text->isEmpty()) {
        auto* subtitle = new OmLabel(*frame.text, OmTextExtension::bodyText);
        subtitle->setObjectName(QStringLiteral("OmDialogSubitle"));
        subtitle->setStylePick([](const OmTheme& theme) {
            TextStyle style = theme.text(OmTextExtension::bodyText);
            style.lineHeight = 1.5;
            return style;
        });
        subtitle->setWordWrap(true);
        subtitle->setAlignment(Qt::AlignTop | (frame.centered ? Qt::AlignHCenter : Qt::AlignLeft));
        column->addWidget(subtitle);
        m_gaps << new VSpace(0);
        column->addWidget(m_gaps.last());
    }
    // A scrolling body leaves spare height to the stretch below the content; a fixed one gives it
    // to the content itself.
    column->addWidget(content, m_scrollable ? 0 : 1, alignment);
    if (m_scrollable)
        column->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    if (!m_scrollable) {
        outer->addWidget(m_body);
    } else {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("OmDialogScrollArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Keeps the body as wide as the viewport, so that long labels wrap; there is no horizontal
        // scroll bar to reach cut-off text.
        scroll->setWidgetResizable(true);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(m_body);
        // The scroll area makes its widget fill with the palette it had when styled, which stays the old
        // theme's after a switch; the dialog paints its own background.
        m_body->setAutoFillBackground(false);
        outer->addWidget(scroll);
    }
    // Must come last: it uses the outer layout, m_title and m_gaps, which are all set up above.
    applyWindow();
}

QWidget* OmBaseDialog::titleRow(const OmDialogFrame& frame)
{
    m_title = new OmLabel(frame.title, OmTextExtension::dialogTitleText);
    m_title->setObjectName(QStringLiteral("OmDialogTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignTop | (frame.centered ? Qt::AlignHCenter : Qt::AlignLeft));
    if (!frame.showCloseButton)
        return m_title;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 1);
    // Pops without a value, so the close icon gives no result.
    auto* close = new OmPrimarySvgIconButton(
        AppIcons::close, [this] { OmOverlayLayer::pop(this); }, QColor(Qt::transparent));
    close->setIconColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::primary); });
    close->setObjectName(QStringLiteral("DialogCloseButton"));
    layout->addWidget(close, 0, Qt::AlignTop);
    return row;
}

QSizeF OmBaseDialog::windowSize() const
{
    // Until it is placed on a window's overlay layer this is the dialog's own size; placing applies again.
    return OmResponsive::screenSize(this);
}

void OmBaseDialog::applyWindow()
{
    const QSizeF window = windowSize();
    const bool phone = OmResponsive::isPhone(window);
    // At a scale of 1 this is 32 pixels on phones and 40 elsewhere.
    const int padding = static_cast<int>(std::lround((phone ? 32 : 40) * Insets::scale()));
    layout()->setContentsMargins(padding, padding, padding, padding);
    const bool compact = phone || OmResponsive::isTablet(window);
    // Phones and tablets in landscape have little height, so they get the small gap; all other
    // cases get the large one.
    const double gap = compact && OmResponsive::isLandscape(window) ? Insets::sm() : Insets::xl();
    for (Space* space : m_gaps)
        space->setFixedHeight(static_cast<int>(std::lround(gap)));
    m_title->setTextStyle(phone ? OmTextExtension::dialogTitlePhoneText : OmTextExtension::dialogTitleText);
}

// The width comes from the window and the height from the body wrapped at that width. With a width
// of 650 and paddings of 40 the body is measured at 570, and 80 is added back to its height.
QSize OmBaseDialog::sizeHint() const
{
    const QSizeF window = windowSize();
    const bool phone = OmResponsive::isPhone(window);
    const int width
        = static_cast<int>(phone ? window.width() - 2 * Insets::sm() : OmResponsive::getDialogWidth(window));
    // Outside phones 48 pixels of the window's height stay free: a window 800 high allows a dialog
    // of 752. A taller body is cut to this limit, and a scrollable dialog then scrolls.
    const int maxHeight = static_cast<int>(window.height()) - (phone ? 0 : 48);
    const QMargins margins = layout()->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    // Wrapped labels grow taller as they get narrower, so the plain size hint is used only when
    // the body's height doesn't depend on its width.
    const int body
        = m_body->hasHeightForWidth() ? m_body->heightForWidth(inner) : m_body->sizeHint().height();
    return { width, std::min(maxHeight, body + margins.top() + margins.bottom()) };
}

bool OmBaseDialog::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A new parent can mean another window size than the one the constructor saw, so the measures
    // are taken again before the layer lays the dialog out.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        applyWindow();
    // A grown or shrunk body (an error line, a new option) resizes the dialog around it.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ParentChange) {
        // The cast gives null while the dialog has no parent or sits in another kind of widget;
        // then there is no layer to tell.
        if (auto* layer = qobject_cast<OmOverlayLayer*>(parentWidget()))
            layer->relayout();
    }
    return handled;
}

void OmBaseDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const OmTheme& theme = currentTheme();
    QPainterPath box;
    // The half-pixel inset puts the 1-pixel border, which is drawn centred on the path, fully
    // inside the widget: at a width of 400 the path runs from 0.5 to 399.5.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    painter.fillPath(box, theme.color(OmColorExtension::dialogBackground));
    painter.strokePath(box, QPen(theme.color(OmColorExtension::dialogBorder), 1));
}

void OmBaseDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only an enabled confirm button is pressed: a dialog without a value stays open.
        if (auto* confirm = findChild<OmDialogConfirmButton*>(); confirm && confirm->isEnabled())
            confirm->click();
        // Enter counts as handled even when nothing was pressed, so it doesn't travel on to the
        // widgets behind the dialog.
        return;
    }
    QWidget::keyPressEvent(event);
}

void OmBaseDialog::close(QWidget* context)
{
    finish(context, std::nullopt);
}

void OmBaseDialog::closeWithResult(QWidget* context, QVariant result)
{
    finish(context, std::move(result));
}

// A dialog that closes itself while another one opened above it (a session error, say) closes itself, not
// the other; a context outside every open dialog closes the topmost one.
void OmBaseDialog::finish(QWidget* context, std::optional<QVariant> result)
{
    OmOverlayLayer* layer = OmOverlayLayer::of(context);
    for (OmOverlayRoute* route : layer->routes()) {
        QWidget* panel = route->panel();
        // isAncestorOf() is false for the widget itself, so a dialog that passes itself as context
        // needs the separate comparison.
        if (panel && (panel == context || panel->isAncestorOf(context))) {
            // The result is moved out here, which is fine inside the loop only because the method
            // returns right after.
            route->finish(std::move(result));
            return;
        }
    }
    ContextExtensions::pop(context, std::move(result));
}

} // namespace ui
