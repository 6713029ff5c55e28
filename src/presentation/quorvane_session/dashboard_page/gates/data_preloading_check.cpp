#include "presentation/quorvane_session/dashboard_page/gates/data_preloading_check.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/om_widgets/om_loading_overlay.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QTimer>

#include <array>
#include <utility>

namespace ui {

DataPreloadingCheck::DataPreloadingCheck(
    foundation::ServiceLocator& registry, std::function<void()> onPreloaded, Builder child, QWidget* parent)
    : DashboardGate(std::move(child), parent)
    , m_registry(registry)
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
    uncover();
}

void DataPreloadingCheck::render(bool preloaded)
{
    if (!preloaded) {
        m_overlay = OmLoadingOverlay::of(this);
        m_overlay->showOverlay();
        return;
    }
    m_onPreloaded();
    if (isOpen()) {
        uncover();
        return;
    }
    if (std::exchange(m_preparing, true))
        return;
    QTimer::singleShot(0, this, [this] { prepare(0); });
}

void DataPreloadingCheck::uncover()
{
    if (m_overlay)
        m_overlay->hideOverlay();
    m_overlay = nullptr;
}

// The dashboard's first build reads the relations of rooms to groups and the structure filter, which are made
// on their first read: on a large installation each takes about ten milliseconds. Each is made in a turn of
// its own before the gate opens, with a timer's turn between, so that timers and input run between them. A
// turn of posted calls: the sliced reads the filter starts count the turn's time and give way once it is used
// up.
void DataPreloadingCheck::prepare(std::size_t step)
{
    const std::array<std::function<void()>, 2> steps {
        [this] { m_registry.get<domain::StructureGroupRelations>(); },
        [this] { HolderProvider::read<app::StructureFilterCubit>(*this); },
    };
    if (step < steps.size()) {
        foundation::postCall([self = QPointer(this), step, run = steps[step]] {
            if (!self)
                return;
            // The next step is due also when this one throws: the gate opens whatever was prepared.
            QTimer::singleShot(0, self, [self, step] { self->prepare(step + 1); });
            run();
        });
        return;
    }
    uncover();
    m_preparing = false;
    setOpen(true);
}

} // namespace ui
