/*
 * Supplies the measures that layouts adapt to: the window's size, its device class, and tile,
 * column and padding sizes multiplied by the global spacing factor. A caller gets a size from
 * screenSize and hands it to the methods that distinguish phones from larger windows; the fixed
 * measures need only the factor. Nothing is cached here, so widgets have to ask again after a
 * resize or a change of the factor.
 */
#include "presentation/utils/styles/om_responsive.h"

#include "misc/logger.h"
#include "presentation/utils/styles/insets.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
double s()
{
    return Insets::scale();
}

// The order is left, top, right, bottom. With a factor of 1.5, scaled(12, 2, 12, 12) gives 18, 3,
// 18, 18.
QMarginsF scaled(double left, double top, double right, double bottom)
{
    return { left * s(), top * s(), right * s(), bottom * s() };
}

QString decimal(double value)
{
    // Whole numbers keep one decimal, others take Qt's default format: 800 becomes "800.0" and
    // 800.25 becomes "800.25".
    const QString text = QString::number(value, 'f', 1);
    return std::floor(value) == value ? text : QString::number(value);
}
} // namespace

namespace {
// The window the application shows, where a widget built before it is placed will stand.
const QWidget* shownWindow()
{
    if (const QWidget* active = QApplication::activeWindow())
        return active;
    // No window is active, for example while another application has the focus. The first visible
    // top-level widget in the list is taken then; popups and tooltips are left out because their
    // size says nothing about the page.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto shown = std::ranges::find_if(windows, [](const QWidget* window) {
        return window->isVisible() && window->windowType() != Qt::Popup
            && window->windowType() != Qt::ToolTip;
    });
    return shown == windows.end() ? nullptr : *shown;
}
} // namespace

QSizeF OmResponsive::screenSize(const QWidget* context)
{
    // A default QSizeF is invalid (-1 by -1), not zero by zero.
    if (!context)
        return {};
    // A widget not yet in a shown window counts as its own window; its metrics are those of the window it
    // will be shown in, not of its own default size (a phone's).
    const QWidget* window = context->window();
    // If no other window is shown either, the widget's own window still supplies the size.
    if (!window->isVisible()) {
        if (const QWidget* shown = shownWindow())
            window = shown;
    }
    return QSizeF(window->size());
}

bool OmResponsive::isTablet(QSizeF window)
{
    const double side = getShortestSide(window);
    // The lower bound belongs to the range and the upper does not: 650 is a tablet, 1050 is not.
    return side >= 650 && side < 1050;
}

void OmResponsive::printDeviceViewportInfo(QSizeF window)
{
    // The first matching test wins, so a window that passes both isSmallPhone and isPhone is
    // logged as a small phone. The text stays empty if none matches.
    QString deviceClass;
    if (isSmallPhone(window))
        deviceClass = QStringLiteral("small phone");
    else if (isPhone(window))
        deviceClass = QStringLiteral("phone");
    else if (isTablet(window))
        deviceClass = QStringLiteral("tablet");
    else if (isDesktop(window))
        deviceClass = QStringLiteral("desktop");
    const QString orientation
        = isLandscape(window) ? QStringLiteral("landscape") : QStringLiteral("portrait");
    foundation::log(QStringLiteral("Device info: Recognized %1 with width: %2, height: %3 "
                                   "and orientation: %4")
                        .arg(deviceClass, decimal(window.width()), decimal(window.height()), orientation),
        foundation::LogLevel::info, QStringLiteral("presentation"));
}

double OmResponsive::minTileWidth()
{
    return 110 * s();
}
double OmResponsive::maxTileWidth()
{
    return 220 * s();
}
double OmResponsive::outsidePadding()
{
    return 5 * s();
}
double OmResponsive::minColumnWidth()
{
    // outsidePadding already contains the factor and must not be scaled again. At a factor of 1
    // this is 110 + 15 + 2 * 5 = 135, and the maximum below is 245.
    return minTileWidth() + 15 * s() + 2 * outsidePadding();
}
double OmResponsive::maxColumnWidth()
{
    return maxTileWidth() + 15 * s() + 2 * outsidePadding();
}
double OmResponsive::sceneTileHeight()
{
    return 150 * s();
}
double OmResponsive::groupTileHeight()
{
    return 250 * s();
}
double OmResponsive::groupPageTileHeight()
{
    return 120 * s();
}
double OmResponsive::sensorTileHeight()
{
    return 170 * s();
}
double OmResponsive::availableDeviceInterfaceTileHeight()
{
    return 130 * s();
}
double OmResponsive::tabletGroupBottomSheetTileHeight()
{
    return 124 * s();
}
double OmResponsive::phoneGroupBottomSheetTileHeight()
{
    return 100 * s();
}
double OmResponsive::scenesOutputSelectionHeight()
{
    return 80 * s();
}
double OmResponsive::menubarLeftWidth()
{
    return 70 * s();
}
double OmResponsive::menubarTileWidth()
{
    return 56 * s();
}
double OmResponsive::bottomSheetIconSize()
{
    return 19 * s();
}

double OmResponsive::groupBottomTileHeight(QSizeF window)
{
    // At a factor of 1 this is 100 on phones and 124 on anything else.
    return isPhone(window) ? phoneGroupBottomSheetTileHeight() : tabletGroupBottomSheetTileHeight();
}

QMarginsF OmResponsive::pageContainerPadding(QSizeF window)
{
    return isPhone(window) ? scaled(12, 2, 12, 12) : scaled(40, 2, 40, 16);
}

QMarginsF OmResponsive::pageContainerPaddingWithoutRightSide(QSizeF window)
{
    // Only the larger layout drops the right margin; phones keep the same padding as
    // pageContainerPadding.
    return isPhone(window) ? scaled(12, 2, 12, 12) : scaled(40, 2, 0, 16);
}

QMarginsF OmResponsive::dashboardBottomSheetHeaderPadding()
{
    return scaled(16, 0, 16, 0);
}
QMarginsF OmResponsive::collapsibleItemPadding()
{
    return scaled(0, 0, 0, 16);
}
QMarginsF OmResponsive::innerInformationTilePadding()
{
    return scaled(16, 16, 16, 16);
}
QMarginsF OmResponsive::listEntryPadding()
{
    return scaled(8, 8, 8, 8);
}
QMarginsF OmResponsive::tilePadding()
{
    return scaled(8, 4, 8, 4);
}
QMarginsF OmResponsive::tileIconPadding()
{
    return scaled(5, 5, 5, 5);
}

int OmResponsive::doubleColumnsInARow(double width)
{
    // Counts whole columns only, so a width below one minimum column gives 0; a caller that
    // divides by the result has to guard against that.
    return static_cast<int>(std::floor(width / minDoubleColumnWidth()));
}

int OmResponsive::tripleColumnsInARow(double width)
{
    return static_cast<int>(std::floor(width / minTripleColumnWidth()));
}

int OmResponsive::columnsInARowForTileWidth(double width, OmGridViewTileWidth tileWidth)
{
    // `single` leaves the switch for the common return, which also catches values outside the
    // enum. Without a default label the compiler can warn when a new enumerator is not handled.
    switch (tileWidth) {
    case OmGridViewTileWidth::double_:
        return doubleColumnsInARow(width);
    case OmGridViewTileWidth::triple:
        return tripleColumnsInARow(width);
    case OmGridViewTileWidth::single:
        break;
    }
    return columnsInARow(width);
}

} // namespace ui
