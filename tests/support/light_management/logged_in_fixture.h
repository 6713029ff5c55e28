#pragma once

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/time_source.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "support/controller/session_fixture.h"
#include "support/controller/simulated_controller.h"
#include "support/light_management/state_log.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace test::light_management {

// A logged-in session as the state holders meet it: the application's own registrations in a registry of
// the test (preferences in a throw-away folder), a simulated controller holding the realistic installation
// with its groups and scenes, and a login through the real connection holder, which fills the "loggedIn"
// scope. Time runs scaled by `timeScale` (1.0 for tests of timing rules). The log watches the controller's
// requests from the end of the login on; tests add the holders and bus events they follow.
class LoggedInFixture : public ::testing::Test
{
protected:
    explicit LoggedInFixture(double timeScale = 0.1);
    ~LoggedInFixture() override;

    void SetUp() override;
    // Puts the installation on the controller before the login: the realistic one with its groups and
    // scenes unless a test shapes its own.
    virtual void installInstallation();

    template <typename T> std::shared_ptr<T> get() { return registry.get<T>(); }
    // Runs the event loop until `condition` holds or `limit` (the thread's own time) has passed.
    bool waitUntil(
        const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Runs the event loop until nothing has been logged for `quiet` (the thread's own time).
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));
    // The requests that changed something ("request: PUT ..."), in order, since the log was last taken.
    QStringList writes() const;

    const foundation::TimeSource::ScopedScale timeScale;
    // How the controller presents itself at the login; set before SetUp.
    Persona persona = Persona::wifiSuperuser();
    QTemporaryDir dir;
    foundation::ServiceLocator registry;
    std::unique_ptr<SimulatedController> controller;
    std::shared_ptr<foundation::EventBus> bus;
    std::shared_ptr<app::QuorvaneConnectionCubit> connection;
    StateLog log;
};

} // namespace test::light_management
