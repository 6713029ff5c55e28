#include "support/ui/screen/screen_fixture.h"

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/wifi_connection_repository.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/get_it.h"
#include "infrastructure/platform_adapters/connectivity/host_network_info.h"
#include "infrastructure/platform_adapters/connectivity/wifi_connection_repository.h"
#include "infrastructure/platform_adapters/host_file_picker.h"
#include "infrastructure/platform_adapters/permission_invoker.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/rest_api/rest_caller/rest_caller.h"
#include "init/environment_config.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/setup/setup_view.h"
#include "presentation/utils/om_widgets/dialogs/om_error_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/theme_manager.h"
#include "support/controller/demo_installation.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"
#include "support/ui/screenshot_path.h"
#include "support/wait_until.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace test {

namespace {

// The span that the program's scaled time stretches to `span` of real time.
std::chrono::milliseconds realTime(std::chrono::milliseconds span)
{
    // Dividing undoes the scaling: at a scale of 0.05, 8000 ms becomes 160000 ms of program time,
    // which passes in 8 s. A scale of zero cannot be divided by, so the span is then returned as
    // it is.
    const double scale = foundation::TimeSource::scale();
    return scale > 0 ? std::chrono::milliseconds(std::llround(static_cast<double>(span.count()) / scale))
                     : span;
}

// The state comes as a shared pointer by value: the coroutine's frame keeps it alive across each
// pause, even if the connectivity object goes meanwhile.
QCoro::Task<infra::ConnectivityKinds> reportedKinds(
    std::shared_ptr<std::optional<infra::ConnectivityKinds>> kinds)
{
    using namespace std::chrono_literals;
    // 1000 rounds of 10 ms make up the limit of 10 s. A value already reported ends the loop
    // before its first pause.
    for (int waited = 0; !*kinds && waited < 1000; ++waited)
        co_await foundation::delay(10ms);
    // Without a report in time the answer is a default-constructed value, not an error.
    co_return kinds->value_or(infra::ConnectivityKinds {});
}

// The one colour of every pixel as "#aarrggbb", or empty when the image shows more than one.
std::string singleColour(const QImage& image)
{
    // The 32-bit format makes each scan line an array of QRgb, which the cast below relies on. A
    // null image stays null and has no first pixel to read.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return {};
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        if (std::any_of(line, line + pixels.width(), [first](QRgb pixel) { return pixel != first; }))
            return {};
    }
    // fromRgba keeps the alpha channel, so the text can be compared with the HexArgb name of the
    // expected colour in shoot.
    return QColor::fromRgba(first).name(QColor::HexArgb).toStdString();
}

// The class and object name of a widget, for a failure message.
QString describe(const QObject& object)
{
    return QString::fromLatin1(object.metaObject()->className()) + u' ' + object.objectName();
}

// What keeps the window from being settled: transitions under way (a sheet sliding in, a dialog fading in; an
// endless animation is a spinner or a pulse and never ends), and a spinner shown, unless one may turn.
QStringList unsettled(const QWidget& window, bool spinnerAllowed)
{
    QStringList causes;
    for (const QAbstractAnimation* animation : window.findChildren<QAbstractAnimation*>()) {
        // Qt gives an endless animation a loop count of -1, so the test for a positive count
        // leaves it out. Whatever findChildren returns is a descendant of the window, so its
        // parent is never null.
        if (animation->state() == QAbstractAnimation::Running && animation->loopCount() > 0)
            causes.append(QStringLiteral("transition of ") + describe(*animation->parent()));
    }
    if (spinnerAllowed)
        return causes;
    for (const ui::OmLoadingIndicator* spinner : window.findChildren<ui::OmLoadingIndicator*>()) {
        if (spinner->isVisible())
            causes.append(QStringLiteral("spinner in ") + describe(*spinner->parentWidget()));
    }
    return causes;
}

// Pending layouts, deferred deletions and repaints run.
void flush()
{
    // Handling one event may post others, such as a layout request that leads to a repaint; the
    // repeated rounds pick up those follow-ups.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // processEvents leaves deferred deletions alone; qWait carries them out.
    QTest::qWait(20);
}

// Waits (at most 10 s) until nothing moves or loads any more, also after the pending work that then runs (it
// may open a dialog or start a transition); names what never settled.
QStringList settle(const QWidget& window, bool spinnerAllowed = false)
{
    OwnTimeClock clock;
    clock.start();
    const auto inTime = [&clock] { return clock.elapsedMs() < 10000; };
    QStringList causes;
    // Both loops share one clock, so the limit covers them together. When it runs out, the pending
    // work is still flushed once.
    do {
        while (!unsettled(window, spinnerAllowed).isEmpty() && inTime())
            QTest::qWait(10);
        flush();
        // Looked up afresh after the flush: the result names only what is still unsettled at the
        // end, and is empty on success.
        causes = unsettled(window, spinnerAllowed);
    } while (!causes.isEmpty() && inTime());
    return causes;
}

// The titles of the session's error dialogs shown in the window.
QStringList errorDialogs(const QWidget& window)
{
    QStringList titles;
    for (const ui::OmErrorDialog* dialog : window.findChildren<ui::OmErrorDialog*>()) {
        if (!dialog->isVisible())
            continue;
        // A dialog without that label is still reported, by its class and object name, so it
        // cannot go unnoticed.
        const auto* title = dialog->findChild<ui::OmLabel*>(QStringLiteral("OmDialogTitle"));
        titles.append(title ? title->text() : describe(*dialog));
    }
    return titles;
}

} // namespace

QCoro::Task<infra::ConnectivityKinds> StandInConnectivity::checkConnectivity()
{
    return reportedKinds(m_kinds);
}

foundation::Stream<infra::ConnectivityKinds> StandInConnectivity::onConnectivityChanged()
{
    return m_changes.stream();
}

void StandInConnectivity::report(infra::ConnectivityKinds kinds)
{
    *m_kinds = kinds;
    // The shared value is set first, because this call moves the kinds away. It also means that a
    // listener asking checkConnectivity in response gets the new kinds.
    m_changes.add(std::move(kinds));
}

// The time scale is the first member declared, so it is in place before the registry and the
// controller are built and is released after them.
ScreenFixture::ScreenFixture(double timeScale)
    : timeScale(timeScale)
{
}

// The root view goes first, while the registry and the controller it uses are still alive; members
// are destroyed only after this body.
ScreenFixture::~ScreenFixture()
{
    m_root.reset();
    // Views torn down answer their waiters in the next step.
    QTest::qWait(10);
    // These process-wide factories hold a pointer to this fixture's registry and would dangle in
    // the next test. The checks allow for a SetUp that stopped before registering them.
    if (foundation::getIt().isRegistered<app::FloorPlanRendererCubit>())
        foundation::getIt().unregister<app::FloorPlanRendererCubit>();
    if (foundation::getIt().isRegistered<domain::PlatformInfo>())
        foundation::getIt().unregister<domain::PlatformInfo>();
}

void ScreenFixture::SetUp()
{
    const auto filled = runTask(init::initGetIt(
        registry, init::RegisterSharedPreferencesModule(dir.filePath(QStringLiteral("prefs.ini")))));
    // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test's body.
    ASSERT_TRUE(filled.finished && !filled.threw());
    auto* locator = &registry;
    // The default registration is removed before the replacement is added. The replacement is
    // built on first use and takes its permission invoker from the registry at that moment.
    registry.unregister<domain::IWifiConnectionRepository>();
    registry.registerLazySingleton<domain::IWifiConnectionRepository>([locator, connectivity = connectivity] {
        return std::make_shared<infra::WifiConnectionRepository>(connectivity,
            std::make_shared<infra::HostNetworkInfo>(), locator->get<infra::LocationPermissionInvoker>());
    });
    // A first try keeps its real 8 s to open, however fast the test's time runs: at a twentieth (400 ms) a
    // busy machine sometimes missed it and the session showed its "no answer" dialog. No screen test is about
    // it.
    const auto caller = std::dynamic_pointer_cast<infra::RestCaller>(registry.get<infra::IRestCaller>());
    // The bound is set through the concrete class, so another implementation behind the interface
    // fails the test here.
    ASSERT_TRUE(caller);
    caller->setFirstTryBound(realTime(infra::RestCaller::defaultFirstTryBound));
    registry.unregister<domain::FilePicker>();
    registry.registerFactory<domain::FilePicker>([locator, dialogs = fileDialogs] {
        return std::make_shared<infra::HostFilePicker>(
            dialogs, locator->get<infra::DummyStoragePermissionInvoker>());
    });
    // The floor plan's view takes its holder and the platform from the process registry; they are this
    // test's.
    foundation::getIt().registerFactory<domain::PlatformInfo>(
        [locator] { return locator->get<domain::PlatformInfo>(); });
    foundation::getIt().registerFactoryParam<app::FloorPlanRendererCubit, app::FloorPlanRendererState>(
        [locator](app::FloorPlanRendererState initial) {
            return locator->getWith<app::FloorPlanRendererCubit>(std::move(initial));
        });
    controller = std::make_unique<SimulatedController>(
        TransportFixture::nextProcessLoopbackAddress(), TestCertificate::primary(), 8443);
    // The persona given to the installation is also the one whose user and password the login
    // helpers send.
    installDemoInstallation(*controller, persona);
}

void ScreenFixture::startApplication()
{
    m_root = std::make_unique<ui::SetupView>(registry);
    m_root->resize(startWindowSize);
    m_root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_root.get()));
    // A window system may grant another size than the one asked for; layouts and screenshots would
    // then differ between machines.
    ASSERT_EQ(m_root->size(), startWindowSize);
}

void ScreenFixture::resizeWindow(QSize size)
{
    m_root->resize(size);
    // Spinners are allowed, as a page may still be loading, and the result is dropped: a window
    // that stays unsettled does not fail the test here.
    settle(*m_root, true);
}

void ScreenFixture::restartApplication()
{
    // The old view is destroyed before the new one is built, so the two never share the registry's
    // objects; the short wait runs what its closing posted.
    m_root.reset();
    QTest::qWait(10);
    startApplication();
}

std::pair<QWidget*, QPoint> ScreenFixture::centreOf(QWidget* widget)
{
    QWidget* target = widget;
    QPoint position = widget->rect().center();
    // Each step translates the point into the child's coordinates. For a widget of 100 by 40 the
    // centre is (49, 19); in a child placed at (10, 5) it becomes (39, 14). The loop ends where no
    // visible child covers the point.
    while (QWidget* child = target->childAt(position)) {
        position = child->mapFrom(target, position);
        target = child;
    }
    return { target, position };
}

void ScreenFixture::tap(QWidget* widget) const
{
    // A null widget, as find returns for a missing one, fails the test and ends this method only;
    // the caller's code goes on.
    ASSERT_TRUE(widget);
    const auto [target, position] = centreOf(widget);
    // QTest delivers the click straight to the widget it is given, so the innermost one has to be
    // found first.
    QTest::mouseClick(target, Qt::LeftButton, {}, position);
}

bool ScreenFixture::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The deleting variant matters because conditions often search the widget tree, where a
    // replaced widget would otherwise linger.
    return waitUntilDeleting(condition, limit);
}

bool ScreenFixture::waitUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    OwnTimeClock clock;
    clock.start();
    // Quiet is judged in whole windows. With 500 ms, a request 100 ms into one window spoils it,
    // and success comes after the next, 900 ms after that request. The limit is checked between
    // windows, so the call may overrun it by about one window.
    while (clock.elapsedMs() < static_cast<double>(limit.count())) {
        const qsizetype mark = requestMark();
        waitOwnTime(quiet);
        if (requestMark() == mark)
            return true;
    }
    return false;
}

QStringList ScreenFixture::requestsSince(qsizetype mark) const
{
    QStringList lines;
    const QList<SimulatedRequest>& requests = controller->requests();
    // A mark is the log's size when it was taken, which is the index of the first later request;
    // with none since, the list is empty.
    for (qsizetype i = mark; i < requests.size(); ++i)
        lines.append(requestLine(requests[i]));
    return lines;
}

QStringList ScreenFixture::rootStack() const
{
    return m_root->rootRouter().stackNames();
}

void ScreenFixture::coverTopPage()
{
    m_root->rootRouter().push(ui::PageRouteInfo(ui::routes::imprint));
}

void ScreenFixture::uncoverTopPage()
{
    m_root->rootRouter().pop();
}

void ScreenFixture::shoot(const QString& name, ShotSubject subject, std::optional<QColor> solid)
{
    auto& themes = ui::ThemeManager::instance();
    const ui::ThemeMode before = themes.themeMode();
    for (const auto& [mode, suffix] :
        { std::pair { ui::ThemeMode::light, "light" }, std::pair { ui::ThemeMode::dark, "dark" } }) {
        themes.setThemeMode(mode);
        // Ends the colour change at once, so that the grab does not catch a blend of both themes.
        themes.finishAnimation();
        QWidget& window = *m_root->window();
        const QString path
            = test::screenshotPath(name + u'_' + QString::fromLatin1(suffix) + QStringLiteral(".png"));
        // A failed expectation does not stop the method, so the picture is still written and shows
        // what was on screen.
        EXPECT_EQ(settle(window, subject == ShotSubject::errorDialog), QStringList())
            << "the screen did not settle: " << path;
        if (subject != ShotSubject::errorDialog) {
            EXPECT_EQ(errorDialogs(window), QStringList()) << "an error dialog covers " << path;
        }
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(path)) << path;
        // Empty stands for several colours, which is what a painted screen should give. A null
        // image gives empty too, but saving it has already failed above.
        const std::string only = singleColour(image);
        if (solid)
            EXPECT_EQ(only, solid->name(QColor::HexArgb).toStdString()) << path;
        else
            EXPECT_EQ(only, "") << "nothing painted: " << path;
    }
    // The theme manager is one instance for the process, so the earlier mode is put back for
    // whatever runs next.
    themes.setThemeMode(before);
    themes.finishAnimation();
}

void ScreenFixture::logInToSessionRoot(infra::ConnectivityKinds kinds)
{
    // The pin has to be stored before the login connects, and it needs the controller made in
    // SetUp.
    pinControllerCertificate();
    startApplication();
    logInOnStartedApplication(std::move(kinds));
}

void ScreenFixture::logInOnStartedApplication(infra::ConnectivityKinds kinds)
{
    // Connectivity checks wait until something is reported, so this comes before waiting for the
    // connection page.
    connectivity->report(std::move(kinds));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ConnectionPage")) != nullptr; }));
    const auto login = ui::HolderProvider::read<app::QuorvaneConnectionCubit>(root());
    // The login task is not awaited; its success shows in the menu bar, for which the wait below
    // allows 20 s instead of the usual 5.
    foundation::fireAndForget(login->connectManually(controllerIp(), persona.user, persona.password));
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("Menubar")) != nullptr; }, std::chrono::seconds(20)));
}

ui::QuorvaneSessionRootPage* ScreenFixture::sessionRoot() const
{
    return find<ui::QuorvaneSessionRootPage>(QStringLiteral("QuorvaneSessionRootRoute"));
}

void ScreenFixture::pinControllerCertificate()
{
    // This is the certificate the controller was created with in SetUp; the pin is filed under the
    // controller's address.
    registry.get<infra::CertificatePinStore>()->pin(controllerIp(), TestCertificate::primary().fingerprint);
}

} // namespace test
