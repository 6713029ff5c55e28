#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

#include <memory>

namespace domain {
class WebBrowserAdapter;
}

namespace foundation {
class ServiceLocator;
}

namespace ui {

// The connection page's menu: manual connection, the plan preview, the quick guide, what's new, the legal
// notice, the cloud account and the application's version.
class ConnectionPageMenu
{
public:
    // Opens the menu from the right edge once the version is read, and only while `page` is still shown.
    static QCoro::Task<> open(
        QPointer<QWidget> page, foundation::ServiceLocator* registry, std::function<void()> connectManually);
    // What's new, then remembered as seen for this version.
    static QCoro::Task<> showChangelog(
        QPointer<QWidget> context, std::shared_ptr<domain::WebBrowserAdapter> browser);
};

} // namespace ui
