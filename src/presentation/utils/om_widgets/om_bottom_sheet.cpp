/*
 * Builds the sheets that slide over a page and hands them to the window's overlay layer, which
 * returns a route for each. A modal sheet is awaited through its route until it closes; a
 * persistent one gives the route to the caller. The menu sheet composes its entries and cancel
 * button into one content widget first and passes that to the plain sheet as its child.
 */
#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/corners.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmDragIndicator::OmDragIndicator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BottomSheetDragIndicator"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts with the height for the thicker bar; resizeEvent() corrects it once the device class
    // can be told from the widget.
    setFixedHeight(static_cast<int>(2 * Insets::lg() + 5));
}

void OmDragIndicator::resizeEvent(QResizeEvent* event)
{
    const int bar = OmResponsive::isPhone(this) ? 4 : 5;
    // Setting the height here can cause another resize, but it settles because the same height is
    // then set again. The bar thickness must match the one in paintEvent().
    setFixedHeight(static_cast<int>(2 * Insets::lg() + bar));
    QWidget::resizeEvent(event);
}

void OmDragIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool phone = OmResponsive::isPhone(this);
    const double barHeight = phone ? 4 : 5;
    // Half the bar height is the upper limit, so a 4-pixel bar gets a radius of at most 2 and its
    // ends stay round.
    const double radius
        = std::min(barHeight / 2, phone ? Corners::medBorderCircular : Corners::lgBorderCircular);
    painter.setPen(Qt::NoPen);
    painter.setBrush(currentTheme().scheme(SchemeColor::primary));
    painter.drawRoundedRect(QRectF((width() - 50) / 2.0, Insets::lg(), 50, barHeight), radius, radius);
}

OmBottomSheet::OmBottomSheet(QWidget* child, QWidget* header, double height, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmBottomSheet"));
    setFixedHeight(static_cast<int>(height));
    auto* column = new QVBoxLayout(this);
    // The left padding serves both sides, and it is taken once from the parent when there is one.
    const int side = static_cast<int>(OmResponsive::pageContainerPadding(parent ? parent : this).left());
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    column->addWidget(new OmDragIndicator);
    column->addWidget(header ? header : new QWidget);
    column->addWidget(VSpace::sm());
    // The child alone has a stretch, so it takes the height left under the indicator, header and
    // gap.
    column->addWidget(child, 1);
}

void OmBottomSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    Shadows::paint(painter, QRectF(rect()).adjusted(0, 8, 0, 0), 0, Shadows::bottomSheetShadow());
    painter.fillRect(rect(), theme.scheme(SchemeColor::background));
}

// QCoro tasks start at once, so the sheet is pushed during the call and not first when the result
// is awaited. An empty optional means dismissed, which differs from a close with an empty value.
QCoro::Task<std::optional<QVariant>> OmBottomSheet::showModal(QWidget* sheet, QWidget* context)
{
    OmOverlayRoute* route = OmOverlayLayer::of(context)->push(sheet, OmOverlayRoute::Edge::bottom, 300);
    // The route always reports, also when its window goes away, so this wait always ends.
    co_return co_await route->waitClosed();
}

OmOverlayRoute* OmBottomSheet::showPersistent(QWidget* sheet, QWidget* page)
{
    return OmOverlayLayer::of(page)->pushPersistent(sheet, page, 300);
}

OmBottomSheetForMenu::OmBottomSheetForMenu(const QList<QWidget*>& entries, const QString& cancelLabel,
    std::function<void()> onCancel, QWidget* context, QWidget* parent)
    : OmBottomSheet(
        content(entries, new OmTonalButton(cancelLabel, onCancel ? onCancel : std::function<void()>([this] {
            OmOverlayLayer::pop(this);
        })),
            context ? OmResponsive::isPhone(context) : false),
        nullptr, OmResponsive::bottomSheetHeightForMenue(OmResponsive::screenSize(context)), parent)
{
    findChild<OmTonalButton*>()->setObjectName(QStringLiteral("BottomSheetCancelButton"));
}

OmBottomSheetForMenu::OmBottomSheetForMenu(const QList<QWidget*>& entries,
    const l10n::AppLocalizations& texts, std::function<void()> onCancel, QWidget* context, QWidget* parent)
    : OmBottomSheetForMenu(entries, texts.simple_text_constant_cancel(), std::move(onCancel), context, parent)
{
}

// Phones stack the entries in a column with the cancel button at the top right; wider devices put
// them in a row with the button centred vertically.
QWidget* OmBottomSheetForMenu::content(const QList<QWidget*>& entries, QWidget* cancel, bool phone)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QBoxLayout* list = phone ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    for (QWidget* entry : entries)
        list->addWidget(entry, 0, Qt::AlignLeft);
    // The stretch comes after the entries, so they pack to the start and the spare room lies
    // between them and the cancel button.
    list->addStretch(1);
    // The list layout has no parent until this call, which hands it and its widgets to `box`.
    row->addLayout(list, 1);
    row->addWidget(cancel, 0, phone ? Qt::AlignTop : Qt::AlignVCenter);
    if (!phone)
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}

} // namespace ui
