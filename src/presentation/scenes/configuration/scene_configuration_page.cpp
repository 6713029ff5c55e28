/*
 * Edits a scene's settings for a set of groups through one model that the page, the cubit and the
 * tab pages share. The constructor builds the frame, the first show looks up the services and
 * starts the watches, and the first paint triggers the making of the first tab page. From then on,
 * changes in the model, the watched holders or the current tab end in rebuild, which brings the
 * title, the Save button, the badges and the shown tab in line. Saving runs as a coroutine that
 * holds the window and the cubit instead of the page, so it can finish after the page has gone.
 */
#include "presentation/scenes/configuration/scene_configuration_page.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/scenes/configuration/tab_brightness.h"
#include "presentation/scenes/configuration/tab_color_temperature.h"
#include "presentation/scenes/configuration/tab_presence_detection.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/dialogs/save_reminder_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/enabled_area.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_badge.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_hold.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/router_view.h"

#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// One group without the feature is enough, and an empty set lacks nothing.
bool anyLacks(const SceneConfigurationPage::Groups& groups, domain::DeviceFeature feature)
{
    return std::ranges::any_of(groups,
        [feature](const domain::Group& group) { return !group.supportedFeatures().supports(feature); });
}

// A callback of a closed dialog that has nothing to wait for.
QCoro::Task<> runNow(std::function<void()> call)
{
    call();
    co_return;
}

// The page of the tab at `index`, in the order of the tab bar.
SceneConfigurationTab* makeTabPage(int index, const SceneConfigurationTab::Services& services)
{
    switch (index) {
    case 0:
        return new TabPresenceDetection(services);
    case 1:
        return new TabBrightness(services);
    // The last tab is the default case, so the caller has to check the range of the index first,
    // as showTabPage does.
    default:
        return new TabColorTemperature(services);
    }
}

} // namespace

SceneConfigurationPage::SceneConfigurationPage(Groups currentGroups, domain::LightScene scene,
    std::shared_ptr<app::SceneConfigurationCubit> sceneUpdateParametersCubit, QWidget* parent)
    : QWidget(parent)
    , m_currentGroups(std::move(currentGroups))
    , m_scene(std::move(scene))
    , m_cubit(std::move(sceneUpdateParametersCubit))
{
    setObjectName(QStringLiteral("SceneConfigurationRoute"));
    // Makes the cubit available from this widget, where watch looks it up again by type.
    HolderProvider::provideExisting(*this, m_cubit);
    // The model is shared with the cubit and can outlive the page, so its change callback holds a
    // guarded pointer and does nothing once the page is destroyed.
    const QPointer<SceneConfigurationPage> self(this);
    m_model = std::make_shared<app::SceneConfiguration>(
        m_currentGroups,
        [self] {
            if (self)
                self->rebuild();
        },
        m_scene);
    // The tab pages reach the model through the cubit, so it has to be set before the first of
    // them is made.
    m_cubit->setSceneConfiguration(m_model);
    const auto& texts = ContextExtensions::l10n(this);
    m_title = new OmAppBarTitle(titleOf(m_currentGroups), m_scene.name().text());
    // Window and cubit are handed over when the button is tapped; the coroutine does not use the
    // page after that.
    m_save = new OmTonalButton(texts.simple_text_constant_save(), [this] {
        foundation::fireAndForget(save(window(), m_cubit), QStringLiteral("save scene configuration"));
    });
    m_save->setObjectName(QStringLiteral("SceneConfigurationSaveButton"));
    m_saveArea = new EnabledArea(m_save);
    OmAppBar::Options bar;
    bar.showBackButton = true;
    bar.onBack = [this] { back(); };
    bar.titleWidget = m_title;
    bar.actions = { m_saveArea };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("SceneConfigurationAppBar"));
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("SceneConfigurationContainer");
    options.appBar = appBar;
    // Also creates m_tabs and m_stack, which showEvent, rebuild and the event filter use without a
    // null check.
    options.body = body();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
}

QString SceneConfigurationPage::titleOf(const Groups& groups)
{
    // Sorts a copy, so the title does not depend on the order in which the groups were put into
    // the set.
    QList<domain::Group> sorted(groups.begin(), groups.end());
    std::ranges::sort(sorted, domain::EntityOrder());
    QStringList names;
    for (const domain::Group& group : sorted)
        names.append(group.name().text());
    return names.join(QStringLiteral(", "));
}

// Decides both whether Save is active and whether back asks before leaving.
bool SceneConfigurationPage::hasChanges() const
{
    return m_model->brightnessConfigurationChanged() || m_model->presenceConfigurationChanged()
        || m_model->colorConfigurationChanged();
}

QWidget* SceneConfigurationPage::body()
{
    const auto& texts = ContextExtensions::l10n(this);
    const auto tab = [](AppIcons icon, const QString& label, const QString& key) {
        auto* made = new OmTab(icon, label, true, true);
        made->setObjectName(key);
        return made;
    };
    // The order has to match makeTabPage and the badge list in refreshBadges, as the three are
    // linked by index alone.
    m_tabLabels = { tab(AppIcons::presence, texts.scene_configuration_tab_presence_detection(),
                        QStringLiteral("SceneConfigurationTabPresenceDetection")),
        tab(AppIcons::weatherCloud, texts.simple_text_constant_brightness(),
            QStringLiteral("SceneConfigurationTabBrightness")),
        tab(AppIcons::hcl, texts.simple_text_constant_colortemp(),
            QStringLiteral("SceneConfigurationTabColorTemp")) };
    m_tabs = new CenteredTabBar(m_tabLabels);
    m_stack = new QStackedWidget;
    // Until the page has been shown there are no services to make a tab page with. A tab chosen
    // that early is not lost, since the event filter later reads the current index from the bar.
    connect(m_tabs->bar(), &OmTabBar::currentChanged, this, [this](int index) {
        if (m_services)
            showTabPage(index);
        rebuild();
    });
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addWidget(m_stack, 1);
    return box;
}

void SceneConfigurationPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, and a second pass would register the
    // watches twice.
    if (m_watching)
        return;
    m_watching = true;
    // The session's holders are found once the page stands in its window.
    m_services
        = SceneConfigurationTab::Services { m_cubit, HolderProvider::read<app::GroupParametersBloc>(*this),
              RegistryProvider::of(*this).get<app::ScenePreferences>(), m_groupBusy };
    // The filter waits for the first paint of the still empty stack.
    m_stack->installEventFilter(this);
    watch();
}

// The first tab's page comes in the turn after the page's first paint: made in the turn that shows the page,
// its controls, their layout and their paint held the tap up past a frame.
bool SceneConfigurationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_stack && event->type() == QEvent::Paint) {
        // Removed at the first paint, so the tab page is requested only once from here. The paint
        // event itself goes on to the stack as usual.
        m_stack->removeEventFilter(this);
        // The page can be destroyed before the posted call runs, hence the guarded pointer.
        foundation::postCall([self = QPointer(this)] {
            if (!self)
                return;
            self->showTabPage(self->m_tabs->bar()->currentIndex());
            self->rebuild();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// A tab's page is made when the tab is first shown: most visits look at one tab only.
void SceneConfigurationPage::showTabPage(int index)
{
    // An index outside the three tabs leaves the shown page as it is.
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    // A reference into m_pages, so that the assignment below also stores the new page for the next
    // visit to the tab.
    SceneConfigurationTab*& page = m_pages[index];
    if (!page) {
        page = makeTabPage(index, *m_services);
        m_stack->addWidget(page);
    }
    m_stack->setCurrentWidget(page);
}

void SceneConfigurationPage::watch()
{
    // These watches cover what changes outside the model; edits of the model itself arrive through
    // the callback given to it in the constructor.
    HolderProvider::watch<app::SceneConfigurationCubit>(*this, [this](const auto&) { rebuild(); });
    HolderProvider::watch<app::GetGroupsCubit>(*this, [this](const app::GetGroupsState& state) {
        if (state.status != app::GetGroupsStatus::groupStatesAvailable)
            return;
        // The rows are walked as they stand: a set of every group of the installation would be copied
        // only to keep the few shown here.
        Groups fresh;
        // Groups are matched by id, so a renamed group or one with other features replaces the old
        // copy and shows up in the title and the badges.
        for (const app::GroupState& row : state.groupStates) {
            if (row.group && std::ranges::any_of(m_currentGroups, [&row](const domain::Group& current) {
                    return current.id() == row.group->id();
                }))
                fresh.insert(*row.group);
        }
        // When none of the page's groups is in the list, the last known ones stay, so the title
        // does not go blank.
        if (!fresh.isEmpty())
            m_currentGroups = fresh;
        // Counts an update of any group in the list, not only of those edited here. The tabs hold
        // the same notifier through their services, so the value is changed in place and the
        // notifier never replaced.
        m_groupBusy->setValue(std::ranges::any_of(
            state.groupStates, [](const app::GroupState& row) { return row.isUpdating; }));
        rebuild();
    });
    HolderProvider::watch<app::BrightnessTypeCubit>(*this, [this](const auto&) { rebuild(); });
}

void SceneConfigurationPage::rebuild()
{
    // Comes first because the tab built below reads the model through the cubit.
    m_cubit->setSceneConfiguration(m_model);
    m_title->titleLabel()->setText(titleOf(m_currentGroups));
    m_saveArea->setActive(hasChanges());
    refreshBadges();
    // The stack is empty until the first tab page is made; the cast then gives null and only the
    // frame is refreshed. Hidden tab pages are not rebuilt, they catch up when they are selected.
    if (auto* shown = qobject_cast<SceneConfigurationTab*>(m_stack->currentWidget()))
        shown->build(m_cubit->state());
}

void SceneConfigurationPage::refreshBadges()
{
    // One entry per tab in tab order. The brightness tab is marked for either missing feature: a
    // group that is dimmable but has no light sensing still sets the second badge.
    const bool badges[] = {
        anyLacks(m_currentGroups, domain::DeviceFeature::motionSensing),
        anyLacks(m_currentGroups, domain::DeviceFeature::lightSensing)
            || anyLacks(m_currentGroups, domain::DeviceFeature::dimmable),
        anyLacks(m_currentGroups, domain::DeviceFeature::wwcw),
    };
    for (qsizetype index = 0; index < m_tabLabels.size(); ++index) {
        // A tab without a badge of this name is skipped.
        if (auto* badge = m_tabLabels[index]->findChild<OmBadge*>(QStringLiteral("OmTabErrorBadge")))
            badge->setVisible(badges[index]);
    }
}

void SceneConfigurationPage::back()
{
    const QPointer<SceneConfigurationPage> self(this);
    // Used both directly and after the dialog, by which time the page may already have been
    // removed, so it checks the page before popping the route.
    const auto leave = [self] {
        if (!self)
            return;
        if (RouterView* router = RouterView::around(*self))
            router->pop();
    };
    if (!hasChanges()) {
        leave();
        return;
    }
    // The dialog's save action captures the window and the cubit because leaving destroys the
    // page's claim on both while the save may still be running.
    const QPointer<QWidget> window(this->window());
    const auto cubit = m_cubit;
    std::function<QWidget*()> build = [window, cubit] {
        auto* dialog = new SaveReminderDialog([window, cubit] {
            foundation::fireAndForget(save(window, cubit), QStringLiteral("save scene configuration"));
        });
        dialog->setObjectName(QStringLiteral("SceneConfigurationPageSaveReminderDialog"));
        return dialog;
    };
    OmDialogOptions options;
    options.showLoaderOverlay = false;
    options.logLabel = QStringLiteral("save reminder");
    // The same step is given for the first and the last callback, so either of them leaves the
    // page; the middle one stays empty.
    std::function<QCoro::Task<>()> afterwards = [leave] { return runNow(leave); };
    OmDialogCallbacks<bool> callbacks { afterwards, {}, afterwards };
    foundation::fireAndForget(
        showOmDialog<bool>(this, std::move(build), std::move(options), std::move(callbacks)),
        QStringLiteral("save reminder"));
}

QCoro::Task<> SceneConfigurationPage::save(
    QWidget* window, std::shared_ptr<app::SceneConfigurationCubit> cubit)
{
    // The window can be closed while the save is awaited. The guarded pointer turns null then, and
    // no message is shown.
    const QPointer<QWidget> context(window);
    OmLoadingHold hold(window);
    auto saving = cubit->updateScene();
    co_await std::move(saving);
    // Released before the early return and before the message, so the hold does not last longer
    // than the save.
    hold.release();
    if (!context)
        co_return;
    // The result is read from the cubit's state after the wait. A state that is neither a failure
    // nor an update shows no message.
    if (const auto* failure = cubit->state().as<app::SceneConfigurationState::Failure>())
        FailureContent::showSnackBar(
            context, std::make_exception_ptr(domain::DomainErrorException(failure->error)));
    else if (const auto* saved = cubit->state().as<app::SceneConfigurationState::Updated>())
        OmSnackBar::showDone(context, ContextExtensions::l10n(context).snackbar_changes_saved_title(),
            saved->scene.name().text());
}

} // namespace ui
