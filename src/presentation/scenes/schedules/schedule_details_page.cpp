/*
 * Shows one schedule and passes changes to a ScheduleDetailsCubit made from the schedule given to
 * the constructor. The constructor builds the fixed frame, the first show starts the watch, and
 * each state from then on replaces the event list as a whole through render, events and row. Taps
 * push the event route or open a menu, and the menu entries start coroutines with fireAndForget.
 * Failures of renaming and of removing an event are shown through FailureReporting. Callbacks that
 * can outlast the page hold the cubit by shared pointer and the page by QPointer.
 */
#include "presentation/scenes/schedules/schedule_details_page.h"

#include "application/light_management/schedule_management/schedule_details_cubit.h"
#include "domain/light_management/name_parameter/name.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/scenes/schedules/event_texts.h"
#include "presentation/scenes/schedules/failure_reporting.h"
#include "presentation/scenes/schedules/show_delete_schedule_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_naming_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/event_configuration_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

namespace {

// An event that is not astro counts as a time of day, and an astro type other than sunrise gets
// the sunset icon.
AppIcons iconOf(const domain::ScheduleEvent& event)
{
    if (const auto* astro = event.asAstro())
        return astro->type == domain::AstroEventType::sunrise ? AppIcons::sunrise : AppIcons::sunset;
    return AppIcons::dateTime;
}

// Hands the renaming to the dialog as a callback and ends when the dialog's task ends. An
// exception from that task passes through here to the FailureReporting::run in rename(), which
// shows it.
QCoro::Task<> nameAndRename(QPointer<QWidget> context, std::shared_ptr<app::ScheduleDetailsCubit> holder)
{
    // The texts are looked up from the widget, so a context that is already gone ends the task
    // here. No exception is thrown, so FailureReporting counts this as success.
    if (!context)
        co_return;
    const auto& texts = ContextExtensions::l10n(context);
    // The callback shares ownership of the cubit, so it stays usable if the page is destroyed
    // while the dialog is open.
    std::function<QCoro::Task<>(QString)> rename
        = [holder](QString name) { return holder->renameSchedule(name); };
    // The second argument is ignored, so domain::Name alone decides which names pass here.
    NamingContent::Validate validate
        = [](const QString& name, const QSet<QString>&) { return domain::Name::validate(name); };
    auto dialog = showNamingDialog(texts.simple_text_constant_confirm(), context, std::move(rename),
        texts.schedule_create_subtitle(), texts.schedule_rename_title(), std::move(validate));
    co_await std::move(dialog);
}

} // namespace

ScheduleDetailsPage::ScheduleDetailsPage(domain::Schedule schedule, QWidget* parent)
    : QWidget(parent)
    , m_schedule(std::move(schedule))
{
    setObjectName(QStringLiteral("ScheduleDetailsRoute"));
    // m_schedule seeds the cubit and the first title and is not updated afterwards, for example by
    // a rename. Code that needs the current schedule reads it from details()->state().
    HolderProvider::provideLazily<app::ScheduleDetailsCubit>(
        *this, [this] { return RegistryProvider::of(*this).getWith<app::ScheduleDetailsCubit>(m_schedule); });
    m_title = new OmAppBarTitle(m_schedule.name().text(), QString());
    auto* settings = new OmAppBarActionButton(ContextExtensions::l10n(this).simple_text_constant_settings(),
        AppIcons::cog, [this] { foundation::fireAndForget(openMenu(), QStringLiteral("schedule menu")); });
    settings->setObjectName(QStringLiteral("ScheduleDetailsSettingsButton"));
    OmAppBar::Options bar;
    bar.showBackButton = true;
    bar.onBack = [this] { leave(); };
    bar.titleWidget = m_title;
    bar.actions = { settings };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("ScheduleDetailsAppBar"));
    auto* content = new QWidget;
    m_listLayout = new QVBoxLayout(content);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item, because render inserts the body at index 0. It takes the
    // height left over and keeps a short list at the top.
    m_listLayout->addStretch(1);
    // No entry means a new event; a tap on a row passes its entry instead.
    auto* create = new OmFloatingActionButton([this] { openEvent(std::nullopt); });
    create->setObjectName(QStringLiteral("FloatingActionButton"));
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("ScheduleDetailsContainer");
    options.appBar = appBar;
    options.body = new OmPlainScrollArea(content);
    options.floatingActionButton = create;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
}

// A page can be shown many times, for instance after a route above it was popped, but the watch
// must start once. A second watch would build the whole event list twice for each state.
void ScheduleDetailsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_watching)
        return;
    m_watching = true;
    HolderProvider::watch<app::ScheduleDetailsCubit>(
        *this, [this](const app::ScheduleDetailsState& state) { render(state); });
}

// Builds the new body completely before the old one is let go. The title is set from the state as
// well, which is how a rename reaches the app bar.
void ScheduleDetailsPage::render(const app::ScheduleDetailsState& state)
{
    m_title->titleLabel()->setText(state.schedule.name().text());
    QWidget* next = events(state);
    // deleteLater keeps the old body alive until control is back in the event loop, so a state
    // caused by a click inside it does not destroy a widget whose handler is still running.
    if (m_body)
        m_body->deleteLater();
    m_body = next;
    // Index 0 puts the new body ahead of the stretch and of the old body, which leaves the layout
    // when it is deleted.
    m_listLayout->insertWidget(0, m_body);
}

// Returns a widget without a parent; render gives it one by inserting it into the list layout.
// With no entries it is a tile whose button does the same as the floating button.
QWidget* ScheduleDetailsPage::events(const app::ScheduleDetailsState& state)
{
    const auto& texts = ContextExtensions::l10n(this);
    if (state.entries.isEmpty()) {
        auto* add
            = new OmOutlineButton(texts.simple_text_constant_add(), [this] { openEvent(std::nullopt); });
        add->setObjectName(QStringLiteral("ScheduleDetailsAddEventButton"));
        auto* tile
            = new OmInfoTile(texts.event_create_title(), texts.event_create_subtitle(), std::nullopt, add);
        tile->setObjectName(QStringLiteral("ScheduleDetailsNoEventsTile"));
        return tile;
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int index = 0;
    for (const domain::ScheduleEntry& entry : state.entries) {
        // Gap and divider go before each row but the first, so three entries get two dividers and
        // none at either end.
        if (index > 0) {
            column->addWidget(new VSpace(12 * Insets::scale()));
            column->addWidget(new OmDivider);
            column->addWidget(new VSpace(12 * Insets::scale()));
        }
        // The old value of index goes to the row, so object names start at ScheduleEventRow_0 and
        // follow the order of the entries.
        column->addWidget(row(entry, index++));
    }
    return list;
}

// The row has two separate tap areas side by side: the ink well around icon, time and scene opens
// the event, and the menu button next to it opens the event's menu. The button is kept out of the
// well, so its tap is not also a tap on the row.
QWidget* ScheduleDetailsPage::row(const domain::ScheduleEntry& entry, int index)
{
    const auto& texts = ContextExtensions::l10n(this);
    const double gap = 12 * Insets::scale();
    auto* information = new QWidget;
    auto* line = new QHBoxLayout(information);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(static_cast<int>(gap));
    line->addWidget(new OmAppIcon(iconOf(entry.event()), 24));
    auto* when = new QWidget;
    // The same fixed width in each row lines up the scene names, whatever the length of the time
    // and weekday texts.
    when->setFixedWidth(90);
    auto* column = new QVBoxLayout(when);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(2 * Insets::scale()));
    auto* time = new OmLabel(EventTexts::time(entry.event(), texts), OmTextExtension::listEntryTitleText);
    time->setObjectName(QStringLiteral("ScheduleEventTime"));
    time->setMaxLines(1);
    auto* days
        = new OmLabel(EventTexts::weekdays(entry.event().weekdays(), texts), OmTextExtension::listEntryText);
    days->setObjectName(QStringLiteral("ScheduleEventWeekdays"));
    days->setMaxLines(1);
    column->addWidget(time);
    column->addWidget(days);
    line->addWidget(when);
    auto* scene = new OmLabel(entry.output().name(), OmTextExtension::listEntryText);
    scene->setObjectName(QStringLiteral("ScheduleEventScene"));
    scene->setMaxLines(1);
    // The stretch of 1 gives the scene name the width that the icon and the time column leave.
    line->addWidget(scene, 1);
    // The entry is copied into both callbacks, since the reference belongs to a state that may be
    // replaced long before a tap comes.
    auto* well = new OmInkWell(information, [this, entry] { openEvent(entry); });
    auto* menu = new OmIconButton(
        AppIcons::threeDotsMenu,
        [this, entry] { foundation::fireAndForget(openEventMenu(entry), QStringLiteral("event menu")); }, 24);
    menu->setObjectName(QStringLiteral("ScheduleEventMenuButton"));
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ScheduleEventRow_%1").arg(index));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(well, 1);
    layout->addWidget(menu);
    return box;
}

// Does nothing when the page is not inside a router.
void ScheduleDetailsPage::openEvent(std::optional<domain::ScheduleEntry> entry)
{
    if (RouterView* router = RouterView::around(*this)) {
        // The schedule is read from the cubit at the moment of the tap, so the event page starts
        // from the current state and not from the one the page was opened with.
        router->push(PageRouteInfo(routes::eventConfiguration,
            std::make_shared<const EventConfigurationRouteArgs>(
                details()->state().schedule, std::move(entry))));
    }
}

QCoro::Task<> ScheduleDetailsPage::openMenu()
{
    const auto& texts = ContextExtensions::l10n(this);
    // Makes one menu entry from its key, label, icon and a pointer to the member coroutine to run.
    // The tap handler copies that pointer, because it is called after this helper has gone out of
    // scope.
    const auto entry
        = [this](QString key, QString label, AppIcons icon, QCoro::Task<> (ScheduleDetailsPage::*action)()) {
              OmContextMenuEntryInformation information;
              information.key = std::move(key);
              information.label = std::move(label);
              information.icon = icon;
              // The menu is popped before the action starts. The action runs at once up to its
              // first suspension and may open a dialog, which a later pop could close in place of
              // the menu.
              information.onTap = [this, action] {
                  OmOverlayLayer::pop(this);
                  foundation::fireAndForget((this->*action)(), QStringLiteral("schedule menu entry"));
              };
              return information;
          };
    OmContextMenuList list;
    list.title = texts.simple_text_constant_settings();
    list.entries = {
        entry(QStringLiteral("ScheduleDeleteButton"), texts.simple_text_constant_delete(),
            AppIcons::deleteBin, &ScheduleDetailsPage::deleteSchedule),
        entry(QStringLiteral("ScheduleRenameButton"), texts.simple_text_constant_rename(),
            AppIcons::pencilWrite, &ScheduleDetailsPage::rename),
    };
    auto menu = OmContextMenu::right(this, { list });
    co_await std::move(menu);
}

// The entry is taken by value, because the coroutine suspends while the menu is open and the row
// it came from may be rebuilt in that time.
QCoro::Task<> ScheduleDetailsPage::openEventMenu(domain::ScheduleEntry entry)
{
    const auto& texts = ContextExtensions::l10n(this);
    OmContextMenuEntryInformation remove;
    remove.key = QStringLiteral("ScheduleEventDeleteButton");
    remove.label = texts.simple_text_constant_delete();
    remove.icon = AppIcons::deleteBin;
    remove.onTap = [this, entry] {
        OmOverlayLayer::pop(this);
        const auto holder = details();
        // The last event goes only with its schedule.
        if (holder->state().entries.size() == 1) {
            // This way goes through the delete dialog, while one of several events is removed at
            // once: with two entries the tap calls removeEntry, with one it asks about the
            // schedule.
            foundation::fireAndForget(deleteSchedule(), QStringLiteral("delete schedule"));
            return;
        }
        // The work owns the cubit and the entry. The page is passed as the context, which run
        // holds as a QPointer and checks before it shows a failure.
        foundation::fireAndForget(
            FailureReporting::run(this, [holder, entry] { return holder->removeEntry(entry); }),
            QStringLiteral("remove event"));
    };
    OmContextMenuList list;
    list.title = texts.simple_text_constant_event();
    list.entries = { remove };
    auto menu = OmContextMenu::right(this, { list });
    co_await std::move(menu);
}

// The result of run is dropped because a failure has already been shown by then. The work captures
// the guarded pointer instead of this, as nameAndRename checks it before use.
QCoro::Task<> ScheduleDetailsPage::rename()
{
    const QPointer<QWidget> self(this);
    const auto holder = details();
    FailureReporting::Work naming = [self, holder] { return nameAndRename(self, holder); };
    auto running = FailureReporting::run(self, naming);
    co_await std::move(running);
}

// The dialog gets two callbacks, one that deletes through the cubit and one that leaves the page.
// The first holds the cubit itself and so does not depend on the page.
QCoro::Task<> ScheduleDetailsPage::deleteSchedule()
{
    const auto holder = details();
    const QPointer<ScheduleDetailsPage> self(this);
    auto asking = showDeleteScheduleDialog(
        this, { holder->state().schedule }, [holder] { return holder->deleteSchedule(); },
        [self] {
            // The page may be destroyed while the dialog is open, and leave() needs it to find its
            // router.
            if (self)
                self->leave();
        });
    co_await std::move(asking);
}

void ScheduleDetailsPage::leave()
{
    if (RouterView* router = RouterView::around(*this))
        router->pop();
}

// Hands out shared ownership, which lets the coroutines and callbacks above keep the cubit beyond
// the page's life.
std::shared_ptr<app::ScheduleDetailsCubit> ScheduleDetailsPage::details() const
{
    return HolderProvider::read<app::ScheduleDetailsCubit>(*this);
}

} // namespace ui
