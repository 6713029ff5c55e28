#include "presentation/utils/app_lifecycle/application_state_follower.h"

#include "application/quorvane_system/wifi_connection_cubit.h"

#include <QGuiApplication>

namespace ui {
namespace {

app::AppLifecycleState lifecycleOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return app::AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return app::AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return app::AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
        return app::AppLifecycleState::paused;
    }
    return app::AppLifecycleState::resumed;
}

} // namespace

void followApplicationState(app::WifiConnectionCubit& cubit)
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    QObject::connect(application, &QGuiApplication::applicationStateChanged, &cubit,
        [holder = &cubit](Qt::ApplicationState state) { holder->lifecycleChanged(lifecycleOf(state)); });
}

} // namespace ui
