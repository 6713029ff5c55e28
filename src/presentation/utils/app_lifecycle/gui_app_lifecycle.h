#pragma once

#include "domain/platform/app_lifecycle.h"

#include <QObject>

#include <memory>
#include <vector>

namespace ui {

// The application's life cycle as the windowing system reports it: inactive stays inactive, hidden and
// suspended count as paused, active as resumed. Without a GUI application nothing is reported.
class GuiAppLifecycle : public QObject, public domain::AppLifecycle
{
public:
    GuiAppLifecycle();

    foundation::DisposeHandler addObserver(Observer observer) override;

    static domain::AppLifecycleState stateOf(Qt::ApplicationState state);

private:
    void changed(Qt::ApplicationState state);

    using Observers = std::vector<std::shared_ptr<Observer>>;
    std::shared_ptr<Observers> m_observers = std::make_shared<Observers>();
};

} // namespace ui
