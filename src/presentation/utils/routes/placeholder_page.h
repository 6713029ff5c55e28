#pragma once

#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

namespace ui {

class AppRouter;
struct RouteNode;

// The page of a route whose screen is not built: empty, named after the route; a route with tabs gets
// its tab routers.
class PlaceholderPage : public QWidget, public PageFocus
{
    Q_OBJECT

public:
    PlaceholderPage(AppRouter& router, const RouteNode& node, QWidget* parent = nullptr);

    void pageFocusGained() override;
    void pageFocusLost() override;

private:
    PageFocus* m_tabs = nullptr;
};

} // namespace ui
