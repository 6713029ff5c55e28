#pragma once

#include "foundation/streams/stream_subscription.h"
#include "presentation/quorvane_session/dashboard_page/gates/dashboard_gate.h"

#include <QPointer>

#include <memory>

namespace foundation {
class ServiceLocator;
}

namespace ui {

class OmLoadingOverlay;

// Opens once the session's data is loaded (or its loading failed); meanwhile the global loading overlay
// covers the window.
class DataPreloadingCheck : public DashboardGate
{
    Q_OBJECT

public:
    DataPreloadingCheck(foundation::ServiceLocator& registry, std::function<void()> onPreloaded,
        Builder child, QWidget* parent);
    ~DataPreloadingCheck() override;

private:
    void render(bool preloaded);
    void prepare(std::size_t step);
    void uncover();

    foundation::ServiceLocator& m_registry;
    std::function<void()> m_onPreloaded;
    QPointer<OmLoadingOverlay> m_overlay;
    foundation::StreamSubscription m_states;
    bool m_preparing = false;
};

} // namespace ui
