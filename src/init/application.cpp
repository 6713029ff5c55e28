#include "init/application.h"

#include "domain/platform/platform_info.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "foundation/registry/get_it.h"
#include "infrastructure/platform_adapters/app_links_helper.h"
#include "init/environment.h"
#include "l10n/language_choice.h"
#include "l10n/qt_translations.h"
#include "misc/logger.h"
#include "presentation/setup/setup_view.h"
#include "presentation/utils/styles/font_loader.h"
#include "presentation/utils/window/desktop_window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace init {
namespace {

const ui::WindowOptions kWindowOptions { QSize(1280, 900), QSize(640, 480), true, false };

QCoro::Task<> runOrExit(QPointer<Application> application)
{
    try {
        co_await application->run();
    } catch (...) {
        foundation::log(QStringLiteral("Start-up failed: ") + foundation::currentExceptionText(),
            foundation::LogLevel::exception);
        // Posted, so it also ends a loop that has not started yet.
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    }
}

} // namespace

Application::Application(RegisterSharedPreferencesModule preferencesModule, QObject* parent)
    : QObject(parent)
    , m_preferencesModule(std::move(preferencesModule))
{
}

Application::~Application() = default;

void Application::start()
{
    foundation::fireAndForget(runOrExit(QPointer<Application>(this)), QStringLiteral("start-up"));
}

QCoro::Task<> Application::run()
{
    QPointer<Application> self(this);
    co_await configureEnvironment(m_preferencesModule);
    if (!self)
        co_return;
    l10n::installQtTranslations(*QCoreApplication::instance(), l10n::systemLanguage());
    ui::loadInterFont();
    showRootView();
}

ui::SetupView* Application::rootView() const
{
    return m_rootView.get();
}

void Application::showRootView()
{
    m_rootView = std::make_unique<ui::SetupView>(foundation::getIt());
    if (!foundation::getIt().get<domain::PlatformInfo>()->isDesktop()) {
        m_rootView->show();
        return;
    }
    ui::DesktopWindow::prepare(*m_rootView, kWindowOptions);
    // Showing is not awaited: the rest of start-up goes on while the window appears.
    QPointer<ui::SetupView> view(m_rootView.get());
    foundation::postCall([view] {
        if (view)
            ui::DesktopWindow::showAndFocus(*view);
    });
    // A second start of the program ends at once; the user meant this window.
    connect(foundation::getIt().get<infra::AppLinksHelper>().get(), &infra::AppLinksHelper::anotherStart,
        m_rootView.get(), [view = m_rootView.get()] { ui::DesktopWindow::showAndFocus(*view); });
}

} // namespace init
