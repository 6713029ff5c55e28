/*
 * Puts the scenes and the schedules behind a tab bar, under an app bar whose subtitle names the
 * structure chosen in the filter. The tab bar drives a stacked widget through switchTo(), which
 * also passes the page focus from one tab to the other. Focus calls on the page itself are
 * forwarded to the tab on show. The filter is watched from the first show event on.
 */
#include "presentation/scenes/scene_overview_page.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/scenes/scenes_overview_tab.h"
#include "presentation/scenes/schedules/schedule_overview_tab.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {

SceneOverviewPage::SceneOverviewPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SceneOverviewRoute"));
    const auto& texts = ContextExtensions::l10n(this);
    m_title = new OmAppBarTitle(texts.scene_overview_page_title(), QString());
    OmAppBar::Options bar;
    bar.titleWidget = m_title;
    bar.actions = { new OmFilterButton(false, false) };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("SceneOverviewAppBar"));
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("SceneOverviewContainer");
    options.appBar = appBar;
    // body() also sets m_tabs, m_stack and the two tab pointers, which the accessors and the focus
    // methods rely on.
    options.body = body();
    options.padding = QMarginsF();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
}

QWidget* SceneOverviewPage::body()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* scenes = new OmTab(std::nullopt, texts.simple_text_constant_scenes(2));
    scenes->setObjectName(QStringLiteral("SceneOverviewScenesTab"));
    auto* schedules = new OmTab(std::nullopt, texts.simple_text_constant_schedule());
    schedules->setObjectName(QStringLiteral("SceneOverviewSchedulesTab"));
    m_tabs = new CenteredTabBar({ scenes, schedules });
    m_scenes = new ScenesOverviewTab;
    m_schedules = new ScheduleOverviewTab;
    m_stack = new QStackedWidget;
    // The pages go in in the same order as the tabs, since switchTo() uses the tab index as the
    // stack index: 0 for scenes, 1 for schedules.
    m_stack->addWidget(m_scenes);
    m_stack->addWidget(m_schedules);
    connect(m_tabs->bar(), &OmTabBar::currentChanged, this, [this](int index) { switchTo(index); });
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addWidget(m_stack, 1);
    return box;
}

void SceneOverviewPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page reappears; the flag keeps it at one subscription.
    if (m_watching)
        return;
    m_watching = true;
    // The state passed in is ignored; the subtitle comes from the cubit itself, which turns the
    // selection into a name.
    HolderProvider::watch<app::StructureFilterCubit>(*this, [this](const auto&) {
        m_title->setSubtitle(HolderProvider::read<app::StructureFilterCubit>(*this)->selectedStructureName());
    });
}

void SceneOverviewPage::switchTo(int index)
{
    // Without this check the current tab would be told that it lost and regained the focus.
    if (index == m_stack->currentIndex())
        return;
    // The tab being left must be told before the index changes, while currentWidget() still
    // returns it. The cast is needed because the stack knows its pages only as QWidget; it gives
    // null for a page that has no PageFocus.
    if (auto* left = dynamic_cast<PageFocus*>(m_stack->currentWidget()))
        left->pageFocusLost();
    m_stack->setCurrentIndex(index);
    if (auto* shown = dynamic_cast<PageFocus*>(m_stack->currentWidget()))
        shown->pageFocusGained();
}

void SceneOverviewPage::pageFocusGained()
{
    // Only the visible tab hears of it. The hidden one gets its call from switchTo() when it is
    // brought forward.
    if (auto* shown = dynamic_cast<PageFocus*>(m_stack->currentWidget()))
        shown->pageFocusGained();
}

void SceneOverviewPage::pageFocusLost()
{
    if (auto* shown = dynamic_cast<PageFocus*>(m_stack->currentWidget()))
        shown->pageFocusLost();
}

} // namespace ui
