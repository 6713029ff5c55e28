/*
 * Derives the layout numbers of a screen (device class, dialog widths, sheet heights, column
 * counts) from a window size. The class is stateless: an overload that takes a widget asks
 * screenSize for the size and hands it to the overload that takes a QSizeF, so the thresholds
 * stand in one place. Device classes compare the shortest side, which makes them independent of
 * rotation, while dialog widths and column counts work from a width. Values for double and triple
 * columns are multiples of the single column values, so a change to minColumnWidth or
 * maxColumnWidth moves them too.
 */
#pragma once

#include <QMarginsF>
#include <QSizeF>

class QWidget;

namespace ui {

// How many base columns a grid tile is meant to span; double_ carries the underscore because
// double is a C++ keyword.
enum class OmGridViewTileWidth { single, double_, triple };

// Device class, sizes, paddings and column counts of every screen. Each member exists for a window size
// (what the screens pass in tests) and for a widget (its window's size).
class OmResponsive
{
public:
    static QSizeF screenSize(const QWidget* context);

    static double getScreenWidth(const QWidget* context) { return screenSize(context).width(); }
    static double getScreenHeight(const QWidget* context) { return screenSize(context).height(); }
    // Taking the smaller side keeps the device class stable when a device is turned: 800 x 500 and
    // 500 x 800 both give 500.
    static double getShortestSide(QSizeF window) { return std::min(window.width(), window.height()); }
    static double getShortestSide(const QWidget* context) { return getShortestSide(screenSize(context)); }
    static double getCurrentWidth(const QWidget* context) { return getScreenWidth(context); }
    static double getCurrentHeight(const QWidget* context) { return getScreenHeight(context); }
    // Takes 65 % of the window's width with no lower or upper limit, so a window 1000 wide gives
    // 650 and one 400 wide gives 260.
    static double getDialogWidth(QSizeF window) { return 0.65 * window.width(); }
    static double getDialogWidth(const QWidget* context) { return getDialogWidth(screenSize(context)); }
    // Dividing by 2.5 gives 40 % of the width, for example 400 of 1000.
    static double eventConfigurationTypeSelectionWidth(const QWidget* context)
    {
        return getScreenWidth(context) / 2.5;
    }

    // The phone classes overlap: each small phone also counts as a phone, so code that tells them
    // apart must test isSmallPhone first. A shortest side of 500 satisfies both, 600 satisfies
    // only isPhone, and 650 neither, since the limits are exclusive.
    static bool isSmallPhone(QSizeF window) { return getShortestSide(window) < 550; }
    static bool isPhone(QSizeF window) { return getShortestSide(window) < 650; }
    static bool isTablet(QSizeF window);
    // The height counts as much as the width here: 1920 x 1080 is a desktop, but 1920 x 1000 is
    // not, because its shortest side is below 1050.
    static bool isDesktop(QSizeF window) { return getShortestSide(window) >= 1050; }
    static bool isMobileDevice(QSizeF window) { return isPhone(window) || isTablet(window); }
    // A square window is portrait: this comparison is strict and the one in isPortrait includes
    // equality, so the two never hold together.
    static bool isLandscape(QSizeF window) { return window.width() > window.height(); }
    static bool isPortrait(QSizeF window) { return window.height() >= window.width(); }
    static bool isSmallPhone(const QWidget* context) { return isSmallPhone(screenSize(context)); }
    static bool isPhone(const QWidget* context) { return isPhone(screenSize(context)); }
    static bool isTablet(const QWidget* context) { return isTablet(screenSize(context)); }
    static bool isDesktop(const QWidget* context) { return isDesktop(screenSize(context)); }
    static bool isMobileDevice(const QWidget* context) { return isMobileDevice(screenSize(context)); }
    static bool isLandscape(const QWidget* context) { return isLandscape(screenSize(context)); }
    static bool isPortrait(const QWidget* context) { return isPortrait(screenSize(context)); }

    static void printDeviceViewportInfo(QSizeF window);
    static void printDeviceViewportInfo(const QWidget* context)
    {
        printDeviceViewportInfo(screenSize(context));
    }

    static double minTileWidth();
    static double maxTileWidth();
    static double outsidePadding();
    static double minColumnWidth();
    static double maxColumnWidth();
    static double minDoubleColumnWidth() { return 2 * minColumnWidth(); }
    static double maxDoubleColumnWidth() { return 2 * maxColumnWidth(); }
    static double minTripleColumnWidth() { return 3 * minColumnWidth(); }
    // Width ranges (minimum, maximum) of single and double tiles.
    static std::pair<double, double> tileConstraints() { return { minColumnWidth(), maxColumnWidth() }; }
    static std::pair<double, double> doubleColumnTileConstraints()
    {
        return { minDoubleColumnWidth(), maxDoubleColumnWidth() };
    }
    static double sceneTileHeight();
    static double groupTileHeight();
    static double groupPageTileHeight();
    static double sensorTileHeight();
    static double availableDeviceInterfaceTileHeight();
    static double tabletGroupBottomSheetTileHeight();
    static double phoneGroupBottomSheetTileHeight();
    static double groupBottomTileHeight(QSizeF window);
    static double scenesOutputSelectionHeight();
    static double menubarLeftWidth();
    static double menubarTileWidth();
    static double bottomSheetIconSize();
    // Tablets and desktops share the lower height; only isPhone decides, so the value jumps from
    // 150 to 115 when the shortest side reaches 650.
    static double bottomSheetHeightForMenue(QSizeF window) { return isPhone(window) ? 150 : 115; }
    static double bottomSheetHeightForLightControl(QSizeF window) { return isPhone(window) ? 285 : 190; }

    static QMarginsF pageContainerPadding(QSizeF window);
    static QMarginsF pageContainerPaddingWithoutRightSide(QSizeF window);
    static QMarginsF pageContainerPadding(const QWidget* context)
    {
        return pageContainerPadding(screenSize(context));
    }
    static QMarginsF dashboardBottomSheetHeaderPadding();
    static QMarginsF collapsibleItemPadding();
    static QMarginsF innerInformationTilePadding();
    static QMarginsF listEntryPadding();
    static QMarginsF tilePadding();
    static QMarginsF tileIconPadding();

    static int doubleColumnsInARow(double width);
    // Built on the double columns, so the result is even and a row of double tiles lines up with a
    // row of single ones: 3 double columns give 6 single ones.
    static int columnsInARow(double width) { return 2 * doubleColumnsInARow(width); }
    static int tripleColumnsInARow(double width);
    static int columnsInARowForTileWidth(double width, OmGridViewTileWidth tileWidth);
};

} // namespace ui
