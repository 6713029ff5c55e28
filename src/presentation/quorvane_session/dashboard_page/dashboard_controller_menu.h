#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace domain {
class Quorvane;
}

namespace foundation {
class ServiceLocator;
}

namespace ui {

// The dashboard's menu: the controller's administration for an administrator, reload and logout for every
// user, the brightness display and the cloud account for an administrator, and the application's version.
class DashboardControllerMenu
{
public:
    struct Context
    {
        // The page the menu opens over; the administration pages are pushed onto its router.
        QPointer<QWidget> page;
        foundation::ServiceLocator* registry = nullptr;
        std::shared_ptr<const domain::Quorvane> quorvane;
        bool administrator = false;
    };

    // Opens the menu from the right edge once the version is read, and only while the page is still shown.
    static QCoro::Task<> open(Context context);
    // Asks how brightness values are shown and applies the choice.
    static QCoro::Task<> chooseBrightnessType(QPointer<QWidget> context);
};

} // namespace ui
