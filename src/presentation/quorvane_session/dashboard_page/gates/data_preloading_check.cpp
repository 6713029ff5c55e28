#include "presentation/quorvane_session/dashboard_page/gates/data_preloading_check.h"

#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/provider/holder_provider.h"

namespace ui {

DataPreloadingCheck::DataPreloadingCheck(
    foundation::ServiceLocator& registry, std::function<void()> onPreloaded, Builder child, QWidget* parent)
    : DashboardGate(std::move(child), parent)
    , m_onPreloaded(std::move(onPreloaded))
{
    setObjectName(QStringLiteral("DataPreloadingCheck"));
    const auto preloading = registry.get<app::DataPreloadingCubit>();
    HolderProvider::provide(*this, preloading);
    foundation::fireAndForget(preloading->init(), QStringLiteral("data preloading"));
    render(preloading->state());
    m_states = preloading->stream().listen([this](bool preloaded) { render(preloaded); });
}

// A dashboard that goes while loading takes its overlay along.
DataPreloadingCheck::~DataPreloadingCheck()
{
    if (m_overlay)
        m_overlay->hideOverlay();
}

void DataPreloadingCheck::render(bool preloaded)
{
    if (!preloaded) {
        m_overlay = OmLoadingOverlay::of(this);
        m_overlay->showOverlay();
        return;
    }
    if (m_overlay)
        m_overlay->hideOverlay();
    m_overlay = nullptr;
    m_onPreloaded();
    setOpen(true);
}

} // namespace ui
