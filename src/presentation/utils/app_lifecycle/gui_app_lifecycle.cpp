#include "presentation/utils/app_lifecycle/gui_app_lifecycle.h"

#include <QGuiApplication>

namespace ui {

GuiAppLifecycle::GuiAppLifecycle()
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, &GuiAppLifecycle::changed);
}

foundation::DisposeHandler GuiAppLifecycle::addObserver(Observer observer)
{
    auto entry = std::make_shared<Observer>(std::move(observer));
    m_observers->push_back(entry);
    std::weak_ptr<Observers> observers = m_observers;
    std::weak_ptr<Observer> weakEntry = entry;
    return foundation::DisposeHandler([observers, weakEntry] {
        const auto list = observers.lock();
        const auto held = weakEntry.lock();
        if (list && held)
            std::erase(*list, held);
    });
}

domain::AppLifecycleState GuiAppLifecycle::stateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return domain::AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return domain::AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        return domain::AppLifecycleState::paused;
    }
    return domain::AppLifecycleState::resumed;
}

void GuiAppLifecycle::changed(Qt::ApplicationState state)
{
    const domain::AppLifecycleState lifecycleState = stateOf(state);
    // A copy: an observer may add or remove observers.
    const Observers observers = *m_observers;
    for (const auto& observer : observers)
        (*observer)(lifecycleState);
}

} // namespace ui
