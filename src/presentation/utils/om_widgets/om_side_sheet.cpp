/*
 * Builds a padded panel with an optional header above a child and opens it at the right edge of a
 * window. right() sizes the sheet, pushes it as a route and waits for the value the route closes
 * with. Once pushed, the sheet belongs to the route's life: it is hidden and deleted after sliding
 * out.
 */
#include "presentation/utils/om_widgets/om_side_sheet.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {

OmSideSheetHeader::OmSideSheetHeader(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmSideSheetHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(VSpace::xl());
    auto* label = new OmLabel(title, OmTextExtension::sectionTitleText);
    label->setObjectName(QStringLiteral("OmSideSheetHeaderTitle"));
    label->setWordWrap(true);
    column->addWidget(label);
    column->addWidget(VSpace::sm());
}

OmSideSheet::OmSideSheet(QWidget* header, QWidget* child, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OmSideSheet"));
    auto* column = new QVBoxLayout(this);
    const int padding = static_cast<int>(Insets::xxl());
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    // Without a header the child starts at the top padding.
    if (header)
        column->addWidget(header);
    // The stretch gives the child all the height the header leaves.
    column->addWidget(child, 1);
}

double OmSideSheet::responsiveSideSheetWidth(QSizeF window)
{
    // A window 1000 wide gives a sheet of 500 on a tablet and 800 elsewhere.
    return window.width() * (OmResponsive::isTablet(window) ? 0.5 : 0.8);
}

void OmSideSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const OmTheme& theme = currentTheme();
    painter.fillRect(rect(), theme.scheme(SchemeColor::scaffoldBackground));
    // The raised edge towards the page.
    QLinearGradient edge(0, 0, 12, 0);
    // Fades from the left edge to nothing at 12 px; the dark theme needs the stronger alpha for
    // the shadow to show.
    edge.setColorAt(0, QColor(0, 0, 0, theme.isDark ? 90 : 40));
    edge.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(0, 0, 12, height()), edge);
}

// `context` is used only before the wait, so it may go away while the sheet is open.
QCoro::Task<std::optional<QVariant>> OmSideSheet::right(QWidget* child, QWidget* context, QWidget* header)
{
    OmOverlayLayer* layer = OmOverlayLayer::of(context);
    auto* sheet = new OmSideSheet(header, child);
    // The width has to be set before the push, because the route's placement() slides a right-edge
    // panel by the width it has. The height follows the area on each placement.
    sheet->resize(
        static_cast<int>(responsiveSideSheetWidth(OmResponsive::screenSize(context))), layer->height());
    OmOverlayRoute* route = layer->push(sheet, OmOverlayRoute::Edge::right, 300);
    // The route always reports, also when its window goes away, so this wait always ends.
    co_return co_await route->waitClosed();
}

} // namespace ui
