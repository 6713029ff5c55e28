/*
 * Hosts the three tabs of the inputs overview and hands the page focus on to whichever tab exists.
 * The constructor takes shared holders from the parent, builds the app bar, body and create
 * button, and shows tab 0. A focus gain, a tab tap and a changed structure name each start a
 * device read that nothing here waits for. showTab replaces the old tab with a new one and, while
 * the page has the focus, moves the focus across. The first paint schedules the page's one read of
 * the unassigned lights.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/input_overview_logical.h"

#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/inputs/input_overview_variables.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_groups_tab.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_sensors_tab.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_switches_tab.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/dialogs/show_create_group_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_snapshot_fade.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"

#include <QVBoxLayout>

#include <utility>

namespace ui {

const QString InputOverviewLogical::lightGroupsTabKey = QStringLiteral("InputOverviewPageLightGroupsTab");
const QString InputOverviewLogical::sensorsTabKey = QStringLiteral("InputOverviewPageSensorsTab");
const QString InputOverviewLogical::switchesTabKey = QStringLiteral("InputOverviewPageSwitchesTab");

// The build order matters: body() creates m_tabBar and m_tabArea, and m_create and m_frame must
// also exist before showTab(0), which uses the button, the tab area and the frame.
InputOverviewLogical::InputOverviewLogical(QWidget* parent)
    : QWidget(parent)
    , m_physical(HolderProvider::read<app::GetPhysicalDevicesCubit>(*parent))
    , m_filter(HolderProvider::read<app::StructureFilterCubit>(*parent))
    , m_unassigned(HolderProvider::read<app::GetUnassignedLightsCubit>(*parent))
{
    setObjectName(QStringLiteral("InputOverviewLogical"));
    const auto& texts = ContextExtensions::l10n(this);
    m_structureName = m_filter->selectedStructureName();
    m_title = new OmAppBarTitle(texts.simple_text_constant_groups(2), m_structureName);
    OmAppBar::Options bar;
    bar.titleWidget = m_title;
    bar.actions = { new OmFilterButton(true, true) };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("InputOverviewAppBar"));
    m_create = new OmFloatingActionButton(
        [this] { foundation::fireAndForget(showCreateGroupDialog(this), QStringLiteral("create group")); });
    m_create->setObjectName(QStringLiteral("FloatingActionButton"));

    OmPageContainer::Options options;
    options.appBar = appBar;
    options.body = body();
    options.floatingActionButton = m_create;
    options.resizeToAvoidBottomInset = false;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new OmPageContainer(std::move(options));
    layout->addWidget(m_frame);

    // The devices are read when the view gains the focus, which it does before anyone sees it: a read here
    // as well read the whole installation's devices twice on the UI thread.
    showTab(0);
    // The filter can report a change that leaves the structure name as it was. Comparing names
    // first keeps such a change from starting another device read.
    new detail::WatchingSubscription(*this, m_filter->stream().listen([this](const auto&) {
        const QString name = m_filter->selectedStructureName();
        if (name == m_structureName)
            return;
        m_structureName = name;
        m_title->setSubtitle(name);
        loadDevices();
    }));
}

// The shown tab is told of the focus loss here, while it still exists: Qt deletes child widgets
// only in the base destructor, after this body and after this class's members are gone.
InputOverviewLogical::~InputOverviewLogical()
{
    if (m_focused)
        pageFocusLost();
}

// The order of the labels is a contract with showTab, which takes index 0 as groups, 1 as sensors
// and anything else as switches.
QWidget* InputOverviewLogical::body()
{
    const auto& texts = ContextExtensions::l10n(this);
    const QList<std::pair<QString, QString>> labels { { lightGroupsTabKey,
                                                          texts.simple_text_constant_lightgroups(2) },
        { sensorsTabKey, texts.simple_text_constant_sensors(2) },
        { switchesTabKey, texts.simple_text_constant_switches(2) } };
    QList<OmTab*> tabs;
    for (const auto& [key, label] : labels) {
        tabs.append(new OmTab(std::nullopt, label));
        tabs.last()->setObjectName(key);
    }
    auto* tabBar = new CenteredTabBar(tabs);
    m_tabBar = tabBar->bar();
    m_tabBar->setObjectName(QStringLiteral("InputOverviewTabBar"));
    m_tabBar->setCurrentIndex(0);
    // Connected only after the first index is set, so that setting it cannot run tabTapped, which
    // would reach showTab before m_tabArea and m_frame exist.
    connect(m_tabBar, &OmTabBar::currentChanged, this, [this](int index) { tabTapped(index); });
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tabBar);
    m_tabArea = new QVBoxLayout;
    m_tabArea->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_tabArea, 1);
    return body;
}

void InputOverviewLogical::pageFocusGained()
{
    // A repeated gain is ignored, so the devices are read once per focus period from here.
    if (m_focused)
        return;
    m_focused = true;
    const auto variables = RegistryProvider::of(*this).get<InputOverviewVariables>();
    // The jump is a one-time request kept in the registry's variables. It is reset as it is used,
    // so the next focus gain leaves the user on the tab chosen last.
    if (variables->jumpToFirstTab) {
        variables->jumpToFirstTab = false;
        m_tabBar->setCurrentIndex(0);
    }
    loadDevices();
    // m_tab is held as a plain QWidget, so the cast finds out whether the tab takes part in the
    // focus; one that does not gives null and is skipped.
    if (auto* focus = dynamic_cast<PageFocus*>(m_tab))
        focus->pageFocusGained();
}

void InputOverviewLogical::pageFocusLost()
{
    if (!m_focused)
        return;
    m_focused = false;
    if (auto* focus = dynamic_cast<PageFocus*>(m_tab))
        focus->pageFocusLost();
}

int InputOverviewLogical::currentTab() const
{
    return m_tabBar->currentIndex();
}

bool InputOverviewLogical::showsCreateButton() const
{
    // isHidden() tells only whether the button itself was hidden. isVisible() would also be false
    // while the page around it is not on screen.
    return !m_create->isHidden();
}

void InputOverviewLogical::tabTapped(int index)
{
    loadDevices();
    showTab(index);
}

// The old tab loses the focus before it leaves the layout, and the new one gains it only once it
// is placed. During construction m_focused is false, so the first tab gets its focus later, from
// pageFocusGained.
void InputOverviewLogical::showTab(int index)
{
    m_create->setVisible(index == 0);
    if (m_tab) {
        if (auto* focus = dynamic_cast<PageFocus*>(m_tab); focus && m_focused)
            focus->pageFocusLost();
        m_tabArea->removeWidget(m_tab);
        // deleteLater() keeps the old tab alive until control is back in the event loop, so it
        // must be hidden to not show beside the new one.
        m_tab->hide();
        m_tab->deleteLater();
    }
    if (index == 0) {
        // The check of currentTab() matters when the user leaves with the sheet open. With the bar
        // at 1, the closing sheet emits sheetShown(false), and !false && 1 == 0 keeps the button
        // hidden on the sensors tab.
        auto* groups = new OverviewGroupsTab(this, m_frame);
        // The sheet covers the create button's corner.
        connect(groups, &OverviewGroupsTab::sheetShown, m_create,
            [this](bool shown) { m_create->setVisible(!shown && currentTab() == 0); });
        m_tab = groups;
    } else if (index == 1)
        m_tab = new OverviewSensorsTab(this);
    else
        m_tab = new OverviewSwitchesTab(this);
    m_tabArea->addWidget(m_tab);
    if (auto* focus = dynamic_cast<PageFocus*>(m_tab); focus && m_focused)
        focus->pageFocusGained();
}

// The unassigned lights are read again after the page's first frame and its fade-in: gathering thousands
// of them took milliseconds of the turn that shows the page, and their slices shared turns with the fade's
// frames.
void InputOverviewLogical::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The flag is cleared by the first paint, so later repaints stop here.
    if (!std::exchange(m_unassignedAfterPaint, false))
        return;
    OmSnapshotFade::afterFadeOver(*this, [this] { loadUnassignedLights(); });
}

void InputOverviewLogical::loadUnassignedLights()
{
    foundation::fireAndForget(m_unassigned->loadUnassignedLights(), QStringLiteral("unassigned lights"));
}

void InputOverviewLogical::loadDevices()
{
    foundation::fireAndForget(m_physical->getDevices(), QStringLiteral("devices of the inputs overview"));
}

} // namespace ui
