#pragma once

#include "init/register_shared_preferences_module.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

namespace ui {
class SetupView;
}

namespace init {

// Brings the system up in its fixed order: the registry's root scope, the desktop window, the root view.
class Application : public QObject
{
    Q_OBJECT

public:
    explicit Application(RegisterSharedPreferencesModule preferencesModule = {}, QObject* parent = nullptr);
    ~Application() override;

    // Starts without waiting. A failure is logged and ends the event loop with exit code 1; the root view
    // is then not started.
    void start();
    QCoro::Task<> run();

    ui::SetupView* rootView() const;

private:
    void showRootView();

    RegisterSharedPreferencesModule m_preferencesModule;
    std::unique_ptr<ui::SetupView> m_rootView;
};

} // namespace init
