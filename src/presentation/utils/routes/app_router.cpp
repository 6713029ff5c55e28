#include "presentation/utils/routes/app_router.h"

#include "misc/logger.h"
#include "presentation/utils/routes/admin_only_tab_guard.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/devices_page_guard.h"
#include "presentation/utils/routes/placeholder_page.h"
#include "presentation/utils/routes/router_view.h"

#include <QEvent>

namespace ui {
namespace {

const QString anyPath = QStringLiteral("*");

// A tab of the session: a router named after the tab whose only page route is the stack of its pages.
RouteNode tabRouter(const QString& name, const QString& path, QList<RouteNode> pages, RouteGuard guard = {})
{
    pages.append(RouteNode::redirect(anyPath, QString()));
    RouteNode tab = RouteNode::router(name, path,
        { RouteNode::router(routes::empty, QString(), std::move(pages)),
            RouteNode::redirect(anyPath, QString()) });
    tab.guard = std::move(guard);
    return tab;
}

RouteNode sessionRootNode(const DevicesPageGuard& devicesGuard)
{
    using namespace routes;
    const RouteGuard guard = [devicesGuard](RouterView& router, const PageRouteInfo& route) {
        return devicesGuard.onNavigation(router, route);
    };
    const RouteGuard adminOnly = [](RouterView& router, const PageRouteInfo& route) {
        return AdminOnlyTabGuard().onNavigation(router, route);
    };
    RouteNode root = RouteNode::router(sessionRoot, QStringLiteral("main"),
        {
            RouteNode::redirect(QString(), QStringLiteral("dashboard")),
            tabRouter(dashboardTab, QStringLiteral("dashboard"),
                { RouteNode::page(dashboard, QString()),
                    RouteNode::page(userManagementOverview, QStringLiteral("user_management")),
                    RouteNode::page(userManagementDetails, QStringLiteral("user_management_details")),
                    RouteNode::page(acceptanceProtocol, QStringLiteral("acceptance_protocol")),
                    RouteNode::page(networkSettings, QStringLiteral("network_settings")),
                    RouteNode::page(backups, QStringLiteral("backups")) }),
            tabRouter(structuresTab, QStringLiteral("structures"),
                { RouteNode::page(structureOverview, QString()),
                    RouteNode::page(structureImport, QStringLiteral("structure_import")),
                    RouteNode::page(groupDetails, QStringLiteral("group_details")),
                    RouteNode::page(deviceAssignments, QStringLiteral("device_assignments")) },
                adminOnly),
            tabRouter(devicesTab, QStringLiteral("devices"),
                { RouteNode::page(deviceInterfaceOverview, QString(), guard),
                    RouteNode::page(deviceInterfaceDetails, QString()),
                    RouteNode::page(deviceAssignments, QStringLiteral("device_assignments")) },
                adminOnly),
            tabRouter(inputsTab, QStringLiteral("inputs"),
                { RouteNode::page(inputOverview, QString()),
                    RouteNode::page(groupDetails, QStringLiteral("group_details")),
                    RouteNode::page(floorPlanGroupDetails, QStringLiteral("floor_plan_group_details")),
                    RouteNode::page(inputDetails, QStringLiteral("input_details")),
                    RouteNode::page(inputSettings, QStringLiteral("input_settings")) },
                adminOnly),
            tabRouter(scenesTab, QStringLiteral("scenes"),
                { RouteNode::page(sceneOverview, QString()),
                    RouteNode::page(sceneDetails, QStringLiteral("scene_details")),
                    RouteNode::page(scheduleDetails, QStringLiteral("schedule_details")),
                    RouteNode::page(eventConfiguration, QStringLiteral("event_configuration")),
                    RouteNode::page(sceneConfiguration, QStringLiteral("scene_configuration")) },
                adminOnly),
            tabRouter(moreTab, QStringLiteral("more"), { RouteNode::page(more, QString()) }),
        });
    root.hasTabs = true;
    return root;
}

RouteNode buildRouteTree(const DevicesPageGuard& devicesGuard)
{
    using namespace routes;
    return RouteNode::router(QString(), QString(),
        {
            RouteNode::page(splash, QStringLiteral("splash")),
            RouteNode::page(connection, QStringLiteral("connection")),
            RouteNode::page(imprint, QStringLiteral("imprint")),
            RouteNode::page(importPreview, QStringLiteral("import_preview")),
            sessionRootNode(devicesGuard),
        });
}

// Gives the pages on top the focus while the root view is shown in a window that is not minimised.
class WindowWatcher : public QObject
{
public:
    WindowWatcher(RouterView& root)
        : QObject(&root)
        , m_root(root)
    {
        root.installEventFilter(this);
        if (root.window() != &root)
            root.window()->installEventFilter(this);
        m_root.setPageFocus(seen());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            m_root.setPageFocus(false);
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
            m_root.setPageFocus(seen());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen() const
    {
        return m_root.isVisible() && !(m_root.window()->windowState() & Qt::WindowMinimized);
    }

    RouterView& m_root;
};

} // namespace

AppRouter::AppRouter(foundation::ServiceLocator& registry, QObject* parent)
    : QObject(parent)
    , m_tree(buildRouteTree(DevicesPageGuard(registry)))
{
}

AppRouter::~AppRouter() = default;

void AppRouter::setPageBuilder(const QString& name, PageBuilder builder)
{
    m_builders.insert(name, std::move(builder));
}

RouterView* AppRouter::createRootView(QWidget* parent)
{
    auto* root = new RouterView(*this, m_tree, parent);
    new WindowWatcher(*root);
    root->push(PageRouteInfo(routes::splash));
    return root;
}

QWidget* AppRouter::buildPage(const RouteNode& node, const PageRouteInfo& route)
{
    const auto builder = m_builders.constFind(node.name);
    if (builder == m_builders.constEnd())
        return new PlaceholderPage(*this, node);
    return (*builder)(route, node);
}

void AppRouter::logNavigation(const QString& name) const
{
    foundation::log(name);
}

} // namespace ui
