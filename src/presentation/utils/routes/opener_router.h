#pragma once

class QWidget;

namespace ui {

class PageRouteInfo;
class RouterView;

// Sheets and dialogs stand on the window's overlay layer, outside the router of the page that opened them.
// The opener's router is handed to them here, so that they navigate where the page would.
class OpenerRouter
{
public:
    static void provide(QWidget& sheet, RouterView* router);
    // The router provided nearest above `widget`, else the router `widget` itself stands in.
    static RouterView* of(const QWidget& widget);
    // Shows the route from where `widget` stands: a tab router of the session by switching to its tab,
    // another route as the opener's router would.
    static void navigateTo(const QWidget& widget, const PageRouteInfo& route);
};

} // namespace ui
