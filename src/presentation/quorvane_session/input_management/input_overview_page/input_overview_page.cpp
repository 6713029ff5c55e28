/*
 * Provides the holders for the inputs overview and builds its content shortly after the first
 * show. The constructor sets up the providers and an empty layout, showEvent schedules build once,
 * and build adds the base view. Focus can arrive before that view exists, so it is stored and
 * handed over when the view is built.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/input_overview_page.h"

#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "presentation/quorvane_session/input_management/input_overview_page/input_overview_base.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace ui {
namespace {

// The views come a timer turn after the page first shows: with the tab's switch and first paint they made
// one long turn. The tab's fade covers the page's first frames anyway.
constexpr std::chrono::milliseconds buildPause(1);

// The holder is fetched from the registry only when it is first needed. The lambda keeps a
// reference to the registry, which therefore has to outlive the page.
template <typename Holder> void provideNew(QWidget& page, foundation::ServiceLocator& registry)
{
    HolderProvider::provideLazily<Holder>(page, [&registry] { return registry.get<Holder>(); });
}

} // namespace

InputOverviewPage::InputOverviewPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_identify(registry.get<app::IdentifyDevicesCubit>())
{
    setObjectName(QStringLiteral("InputOverviewRoute"));
    provideNew<app::SelectedInputsCubit>(*this, registry);
    provideNew<app::SelectedGroupsCubit>(*this, registry);
    provideNew<app::EventManagementCubit>(*this, registry);
    HolderProvider::provideExisting(*this, m_identify);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

InputOverviewPage::~InputOverviewPage()
{
    // A holder that is already closed is not asked to stop anything. The destructor cannot wait,
    // so the stop runs on its own.
    if (!m_identify->isClosed())
        foundation::fireAndForget(
            m_identify->stopIdentifyAllActiveDevices(), QStringLiteral("inputs overview left"));
}

void InputOverviewPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The exchange sets the flag and returns its old value, so hiding and showing the page again
    // starts no second timer. With the page as the timer's context object, a page destroyed before
    // the timeout is never built.
    if (!std::exchange(m_buildScheduled, true))
        QTimer::singleShot(buildPause, Qt::PreciseTimer, this, &InputOverviewPage::build);
}

void InputOverviewPage::pageFocusGained()
{
    m_focused = true;
    if (m_base)
        m_base->pageFocusGained();
}

void InputOverviewPage::pageFocusLost()
{
    m_focused = false;
    if (m_base)
        m_base->pageFocusLost();
}

void InputOverviewPage::build()
{
    m_base = new InputOverviewBase(this);
    layout()->addWidget(m_base);
    // Without this, a view built after the page gained focus would not hear of it until the next
    // gain.
    if (m_focused)
        m_base->pageFocusGained();
}

} // namespace ui
