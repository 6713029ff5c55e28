#pragma once

#include "presentation/utils/routes/page_focus.h"
#include "presentation/utils/routes/route_node.h"

#include <QList>
#include <QStackedWidget>
#include <QStringList>

namespace ui {

class AppRouter;
class RouterView;

// The tab routers of a page: one stack per tab, each kept while another tab is shown. A tab whose guard
// refuses is not shown: the shown tab stays, or the first tab is shown when none is yet.
class TabsRouterView : public QStackedWidget, public PageFocus
{
    Q_OBJECT

public:
    TabsRouterView(AppRouter& router, const RouteNode& node, QWidget* parent = nullptr);

    int activeIndex() const { return m_activeIndex; }
    void setActiveIndex(int index);
    // Shows the tab of the tab router of that name; false when this view has no such tab.
    bool showTab(const QString& name);
    // Picks the tab the first segment names (after redirects) and follows the rest inside it.
    void navigatePath(const QStringList& segments);
    RouterView* tab(int index);

    void pageFocusGained() override;
    void pageFocusLost() override;

Q_SIGNALS:
    void activeIndexChanged(int index);

private:
    RouterView* ensureTab(int index, const QStringList& segments);
    void switchTo(RouterView* shown);
    bool mayShow(int index);
    void refuse(int index);

    const RouteNode& m_node;
    AppRouter& m_router;
    QList<const RouteNode*> m_tabNodes;
    QList<RouterView*> m_tabs;
    int m_activeIndex = -1;
};

} // namespace ui
