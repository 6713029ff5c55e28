/*
 * Builds a snack bar widget from a request and hands it to the messenger on the window's overlay
 * layer. The building is posted, so the bar, its button and its width are made in a later turn
 * from values kept in the closure. From then on the messenger decides when the bar appears and
 * goes. The view reports its close button only through a signal, which is connected to the
 * messenger here.
 */
#include "presentation/utils/om_widgets/om_snack_bar.h"

#include "foundation/async/post_call.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar_messenger.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

namespace {
constexpr int inner = 16;
} // namespace

OmSnackBarView::OmSnackBarView(const QString& title, const QString& message, OmTonalButton* button,
    bool showCloseButton, bool phoneLayout, QWidget* parent)
    : QWidget(parent)
    , m_button(button)
{
    auto* titleLabel = new OmLabel(title, OmTextExtension::snackBarTitleText);
    titleLabel->setObjectName(QStringLiteral("OmSnackBarTitle"));
    titleLabel->setWordWrap(true);
    auto* messageLabel = new OmLabel(message, OmTextExtension::snackBarInfoText);
    messageLabel->setObjectName(QStringLiteral("OmSnackBarMessage"));
    messageLabel->setWordWrap(true);
    // The labels and, on phones, the button have no parent while they sit in this column. Adding
    // the column to the row, which is installed on the view, makes the view their parent.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(new VSpace(Insets::med()));
    texts->addWidget(messageLabel);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(inner, 14, inner, 14);
    row->setSpacing(0);
    if (phoneLayout) {
        if (button) {
            texts->addWidget(new VSpace(Insets::med()));
            texts->addWidget(button, 0, Qt::AlignRight);
        }
        row->addLayout(texts, 1);
    } else {
        row->addLayout(texts, 1);
        if (button) {
            row->addWidget(new HSpace(Insets::med()));
            row->addWidget(button, 0, Qt::AlignVCenter);
        }
    }
    // Without this option `m_close` stays null, so `closeButton()` may return null.
    if (showCloseButton) {
        auto* close = new OmIconButton(
            AppIcons::close, [this] { Q_EMIT closeRequested(); }, 20, std::nullopt, true);
        close->setObjectName(QStringLiteral("OmSnackBarCloseButton"));
        close->setFixedSize(32, 32);
        row->addWidget(new HSpace(Insets::sm()));
        row->addWidget(close, 0, Qt::AlignTop);
        m_close = close;
    }
}

int OmSnackBarView::heightForWidth(int width) const
{
    // Both labels wrap, so a narrower bar is a taller one. The messenger asks for this height once
    // it has settled the width.
    return layout()->heightForWidth(width);
}

void OmSnackBarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    // The surface is smaller than the widget to leave room for the shadow, most of it below: a 300
    // x 60 widget gets a 294 x 53 surface at (3, 2).
    const QRectF box = QRectF(rect()).adjusted(3, 2, -3, -5);
    Shadows::paint(painter, box, Corners::smBorderCircular, { argb(0x33000000), 5, { 0, 2 }, 0 });
    BoxDecoration { theme.scheme(SchemeColor::snackBarBackground), theme.isDark ? 1.0 : 0.0,
        theme.scheme(SchemeColor::outline), Corners::smBorderCircular, Corners::smBorderCircular }
        .paint(painter, box);
}

void OmSnackBar::showDone(QWidget* context, const QString& title, const QString& message)
{
    showSnackBar(context, std::chrono::seconds(4), message, title);
}

void OmSnackBar::showSnackBar(QWidget* context, std::chrono::milliseconds duration, const QString& message,
    const QString& title, Options options)
{
    // The context may be destroyed before the posted call runs, hence the QPointer. In that case
    // no bar is made and none of the callbacks in the options is called.
    foundation::postCall(
        [context = QPointer<QWidget>(context), duration, message, title, options = std::move(options)] {
            if (!context)
                return;
            const QSizeF window = OmResponsive::screenSize(context);
            OmTonalButton* button = nullptr;
            // The label decides whether there is a button: a `buttonCallback` without a label is
            // never used.
            if (options.buttonLabel)
                button = new OmTonalButton(*options.buttonLabel, options.buttonCallback);
            auto* view = new OmSnackBarView(
                title, message, button, options.showCloseButton, OmResponsive::isPhone(window));
            if (!options.key.isEmpty())
                view->setObjectName(options.key);
            // Left empty on phones and in portrait, where the messenger fills the area's width
            // between its margins.
            std::optional<int> width;
            if (OmResponsive::isLandscape(window) && !OmResponsive::isPhone(window))
                width = static_cast<int>(OmResponsive::getDialogWidth(window));
            OmSnackBarMessenger* messenger = OmOverlayLayer::of(context)->messenger();
            // A late signal from a bar that has already closed must not take down the one shown
            // after it, so the sender is compared with the current bar.
            QObject::connect(view, &OmSnackBarView::closeRequested, messenger, [messenger, view] {
                if (messenger->current() == view)
                    messenger->removeCurrent();
            });
            // Runs before the bar is queued: it is still hidden and without a parent, and another
            // bar may be on screen.
            if (options.whileShown)
                options.whileShown(*view);
            messenger->show({ view, duration, width, options.snackBarCallback });
        });
}

void OmSnackBar::removeCurrentSnackBar(QWidget* context)
{
    // Not posted, unlike a request: called straight after `showSnackBar()`, it acts on the bar
    // already on screen, not on the one just asked for.
    OmOverlayLayer::of(context)->messenger()->removeCurrent();
}

} // namespace ui
