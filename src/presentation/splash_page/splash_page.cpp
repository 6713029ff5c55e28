#include "presentation/splash_page/splash_page.h"

#include "application/quorvane_system/wifi_connection_cubit.h"
#include "foundation/async/time_source.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/om_theme.h"

#include <QPainter>

namespace ui {
namespace {

using namespace std::chrono_literals;

constexpr auto longestStay = 500ms;

} // namespace

SplashPage::SplashPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashPage"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { leave(); });
}

SplashPage::~SplashPage() = default;

void SplashPage::pageFocusGained()
{
    if (!m_started)
        start();
}

void SplashPage::paintEvent(QPaintEvent*)
{
    // The light theme's primary colour, whatever theme is active.
    QPainter(this).fillRect(rect(), OmThemes::lightTheme().scheme(SchemeColor::primary));
}

void SplashPage::start()
{
    m_started = true;
    OmResponsive::printDeviceViewportInfo(this);
    const auto connectivity = HolderProvider::read<app::WifiConnectionCubit>(*this);
    connectivity->connectionInit();
    foundation::TimeSource::setInterval(m_timer, longestStay);
    m_timer.start();
    m_connectivity = connectivity->stream().listen([this](const app::WifiConnectionState& state) {
        if (!state.is<app::WifiConnectionState::Unknown>())
            leave();
    });
}

// The connection page takes the splash page's place, so going back never shows it again.
void SplashPage::leave()
{
    if (m_left)
        return;
    m_left = true;
    m_timer.stop();
    if (auto* router = qobject_cast<RouterView*>(parentWidget()))
        router->replace(PageRouteInfo(routes::connection));
}

} // namespace ui
