#pragma once

#include "foundation/async/time_source.h"
#include "foundation/registry/service_locator.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/platform_adapters/connectivity/connectivity_kind.h"
#include "infrastructure/platform_adapters/connectivity/network_connectivity.h"
#include "presentation/setup/setup_view.h"
#include "support/controller/session_fixture.h"
#include "support/scripted_file_dialogs.h"

#include <QApplication>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace ui {
class QuorvaneSessionRootPage;
}

namespace test {

// The platform's network connectivity as the test sets it; nothing is reported until the test says so, and a
// check made before waits for the test's report (at most 10 s).
class StandInConnectivity : public infra::NetworkConnectivity
{
public:
    QCoro::Task<infra::ConnectivityKinds> checkConnectivity() override;
    foundation::Stream<infra::ConnectivityKinds> onConnectivityChanged() override;

    // Reported at once and answered to every later check.
    void report(infra::ConnectivityKinds kinds);

private:
    std::shared_ptr<std::optional<infra::ConnectivityKinds>> m_kinds
        = std::make_shared<std::optional<infra::ConnectivityKinds>>();
    foundation::StreamController<infra::ConnectivityKinds> m_changes;
};

// What a screenshot of ScreenFixture::shoot is taken of: a settled screen, or one of the states a settled
// screen must not show.
enum class ShotSubject {
    screen,
    // The session's error dialog (the page behind it may still be loading).
    errorDialog,
};

// A screen under test as the user meets it: the application's own registrations in a registry of the
// test (preferences in a throw-away folder), the root view with its router and state holders, a simulated
// controller with the demo installation at port 8443 of a loopback address of this process, the network
// connectivity in the test's hand and time scaled down.
class ScreenFixture : public ::testing::Test
{
protected:
    explicit ScreenFixture(double timeScale = 0.05);
    ~ScreenFixture() override;

    void SetUp() override;

    // The window every screen test starts with: the spacing scale is fixed at its first read, so each test
    // of a program sees the same one (the desktop's).
    static constexpr QSize startWindowSize { 1280, 900 };

    // Builds and shows the root view at the start size; pages start as they do for a user.
    void startApplication();
    // The window takes `size`, and pending layouts run.
    void resizeWindow(QSize size);
    // The root view closes and a new one starts, over the same registrations and stores.
    void restartApplication();
    ui::SetupView& root() const { return *m_root; }

    // The visible widget of that objectName and type, or null.
    template <typename T = QWidget> T* find(const QString& objectName) const
    {
        for (T* widget : m_root->findChildren<T*>(objectName)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    // The innermost widget under the centre of `widget`, which gets the events a user's click there makes.
    static std::pair<QWidget*, QPoint> centreOf(QWidget* widget);
    // A click at the centre of `widget`, where a user's would land.
    void tap(QWidget* widget) const;
    // Runs the event loop until `condition` holds or `limit` (the thread's own time) has passed.
    bool waitUntil(
        const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // The names of the root stack's pages, bottom first.
    QStringList rootStack() const;
    // Another page is pushed over the one on top, then popped again.
    void coverTopPage();
    void uncoverTopPage();

    // Writes the window in the light and the dark theme as <name>_light.png and <name>_dark.png into the
    // build folder, once the screen has settled: transitions ended, no spinner turning, every pending layout
    // and paint run. A screen that does not settle, or that the session's error dialog covers, fails the
    // test; so does a grab of one single colour (nothing was painted), unless `solid` names the one colour
    // the screen must show.
    void shoot(const QString& name, std::optional<QColor> solid = std::nullopt)
    {
        shoot(name, ShotSubject::screen, solid);
    }
    void shoot(const QString& name, ShotSubject subject, std::optional<QColor> solid = std::nullopt);

    // A point in the controller's request log, and the requests received after it ("METHOD path body").
    qsizetype requestMark() const { return controller->requests().size(); }
    QStringList requestsSince(qsizetype mark) const;
    // Waits until the controller has received no request for `quiet` of the thread's own time (the reads and
    // writes that follow a login run on for a while); false when that did not happen within `limit`.
    bool waitUntilQuiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(500),
        std::chrono::milliseconds limit = std::chrono::seconds(15));

    QString controllerIp() const { return controller->host(); }
    void pinControllerCertificate();

    // Starts the application on a wired network and logs in as `persona` through the root view's connection
    // holder (the certificate pinned before); returns once the session root shows its menu bar.
    void logInToSessionRoot(infra::ConnectivityKinds kinds = { infra::ConnectivityKind::ethernet });
    // The same on an application started with the certificate pinned.
    void logInOnStartedApplication(infra::ConnectivityKinds kinds = { infra::ConnectivityKind::ethernet });
    // The session root on screen, or null.
    ui::QuorvaneSessionRootPage* sessionRoot() const;

    const foundation::TimeSource::ScopedScale timeScale;
    QTemporaryDir dir;
    foundation::ServiceLocator registry;
    std::shared_ptr<StandInConnectivity> connectivity = std::make_shared<StandInConnectivity>();
    // The desktop's file dialogs: the test queues the user's answers.
    std::shared_ptr<ScriptedFileDialogs> fileDialogs = std::make_shared<ScriptedFileDialogs>();
    std::unique_ptr<SimulatedController> controller;
    Persona persona;

private:
    std::unique_ptr<ui::SetupView> m_root;
};

} // namespace test
