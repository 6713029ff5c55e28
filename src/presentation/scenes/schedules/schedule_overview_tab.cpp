/*
 * Shows the schedules that pass the structure filter as tiles and lets the user create, switch,
 * open, select and delete them. The constructor leaves the tab empty; the first show builds the
 * frame, and a timer then starts the watch, which renders the current state and again each new
 * state of the cubit or the filter. The frame has to exist before the watch starts, since render
 * inserts into its scroll layout and the sheet is shown on it. The selection lives in the cubit,
 * and followSelection opens or closes the delete sheet when it starts or ends.
 */
#include "presentation/scenes/schedules/schedule_overview_tab.h"

#include "application/light_management/schedule_management/schedule_overview_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/name_parameter/name.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/scenes/centered_wrap.h"
#include "presentation/scenes/schedules/failure_reporting.h"
#include "presentation/scenes/schedules/schedule_tile.h"
#include "presentation/scenes/schedules/show_delete_schedule_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_naming_dialog.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/schedule_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QVBoxLayout>

#include <utility>

namespace ui {

namespace {

// Asks for the new schedule's name and creates it; a refused creation fails the call.
QCoro::Task<> nameAndCreate(QPointer<QWidget> context, std::shared_ptr<app::ScheduleOverviewCubit> holder)
{
    // A tab that is gone by now ends the task without a dialog and without an exception, so the
    // caller sees no failure.
    if (!context)
        co_return;
    const auto& texts = ContextExtensions::l10n(context);
    // Runs from the dialog with the entered name and keeps the cubit alive until then.
    std::function<QCoro::Task<>(QString)> create
        = [holder](QString name) { return holder->createSchedule(name); };
    // The set passed as second argument is not looked at; the name is checked by domain::Name
    // alone.
    NamingContent::Validate validate
        = [](const QString& name, const QSet<QString>&) { return domain::Name::validate(name); };
    auto dialog = showNamingDialog(texts.simple_text_constant_confirm(), context, std::move(create),
        texts.schedule_create_subtitle(), texts.schedule_create_title(), std::move(validate));
    co_await std::move(dialog);
}

} // namespace

// Sets up the cubit and an empty layout. Until the watch has rendered tiles, wrap() is null.
ScheduleOverviewTab::ScheduleOverviewTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleOverviewTab"));
    HolderProvider::provideLazily<app::ScheduleOverviewCubit>(
        *this, [this] { return RegistryProvider::of(*this).get<app::ScheduleOverviewCubit>(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// For a window that is no phone and a padding of 40: a width of 1000 gives 960 / 3 = 320 and three
// columns, while 700 gives 660 / 3 = 220, which is below 230, so the tile gets 660 / 2 = 330. A
// third of exactly 230 is still used. The spacing between tiles is not subtracted here.
double ScheduleOverviewTab::tileWidth(QSizeF window, double wrapPadding)
{
    if (OmResponsive::isPhone(window))
        return window.width();
    const double third = (window.width() - wrapPadding) / 3;
    return third >= 230 ? third : (window.width() - wrapPadding) / 2;
}

// Changes the cubit and leaves the sheet alone; the sheet is handled where the cubit's states
// arrive.
void ScheduleOverviewTab::pageFocusLost()
{
    overview()->disableSelection();
}

void ScheduleOverviewTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame doubles as the mark of the first show, so later shows neither build it again nor
    // start a second watch.
    if (m_frame)
        return;
    buildFrame();
    // The tab is already being shown, and a layout shows a child added at this point by a queued
    // call. The direct call gets the frame into the tab's first paint.
    m_frame->show();
    // The tiles come a timer's turn after the tab's first frame: built, laid out and drawn with it, a large
    // installation's tiles held the switch to this tab for 10-15 ms.
    foundation::TimeSource::singleShot(std::chrono::milliseconds(0), this, [this] { watch(); });
}

// At the first show: behind the scenes tab, the frame would be laid out with every picture taken of the
// scenes page.
void ScheduleOverviewTab::buildFrame()
{
    auto* content = new QWidget;
    m_scrollLayout = new QVBoxLayout(content);
    m_scrollLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollLayout->setSpacing(0);
    // The layout holds this space at index 0 and the stretch behind it. render relies on that when
    // it inserts the body at index 1.
    m_scrollLayout->addWidget(new VSpace(Insets::xxl()));
    m_scrollLayout->addStretch(1);
    auto* scroll = new OmPlainScrollArea(content);
    scroll->setObjectName(QStringLiteral("ScheduleOverviewScrollable"));
    auto* create = new OmFloatingActionButton(
        [this] { foundation::fireAndForget(createSchedule(), QStringLiteral("create schedule")); });
    create->setObjectName(QStringLiteral("FloatingActionButton"));
    OmPageContainer::Options options;
    options.body = scroll;
    options.floatingActionButton = create;
    options.ignoreCommunicationError = true;
    m_frame = new OmPageContainer(std::move(options));
    layout()->addWidget(m_frame);
}

void ScheduleOverviewTab::watch()
{
    // The holder's and the filter's current states make one tile area: a watch each would build every tile
    // twice.
    const auto holder = overview();
    // m_hadSelection starts as false, so a selection that already exists in the cubit opens the
    // sheet here.
    followSelection(holder->state());
    render(holder->state());
    new detail::WatchingSubscription(
        *this, holder->stream().listen([this](const app::ScheduleOverviewState& state) {
            followSelection(state);
            render(state);
        }));
    // The filter's new state is not used directly, because tileArea asks the filter itself. The
    // selection is not followed here, as a filter change passes on the cubit's state unchanged.
    new detail::WatchingSubscription(*this,
        HolderProvider::read<app::StructureFilterCubit>(*this)->stream().listen(
            [this](const auto&) { render(overview()->state()); }));
}

// Replaces the whole tile area instead of updating single tiles, so the tiles hold nothing that
// has to survive a state.
void ScheduleOverviewTab::render(const app::ScheduleOverviewState& state)
{
    QWidget* next = tileArea(state);
    // In selection mode a tap on a tile changes the cubit, and the new state can arrive while that
    // tile's handler is still running. deleteLater keeps the tile alive until the handler has
    // returned.
    if (m_body)
        m_body->deleteLater();
    m_body = next;
    m_scrollLayout->insertWidget(1, m_body);
}

// Chooses between three bodies: a tile with an add button when there are no schedules, a plain
// tile when the filter hides them all, and otherwise the wrap of schedule tiles.
QWidget* ScheduleOverviewTab::tileArea(const app::ScheduleOverviewState& state)
{
    // The old wrap goes away with the old body, so the pointer is cleared first. It stays null in
    // the two cases that show an info tile.
    m_wrap = nullptr;
    const auto& texts = ContextExtensions::l10n(this);
    if (state.schedules.isEmpty()) {
        auto* add = new OmOutlineButton(texts.schedule_overview_add_schedule(),
            [this] { foundation::fireAndForget(createSchedule(), QStringLiteral("create schedule")); });
        add->setObjectName(QStringLiteral("ScheduleOverviewAddButton"));
        auto* tile = new OmInfoTile(texts.schedule_overview_no_schedules_title(),
            texts.schedule_overview_no_schedules_subtitle(), std::nullopt, add);
        tile->setObjectName(QStringLiteral("ScheduleOverviewNoSchedulesTile"));
        return tile;
    }
    const QList<domain::Schedule> shown
        = HolderProvider::read<app::StructureFilterCubit>(*this)->filterSchedules(state.schedules);
    if (shown.isEmpty()) {
        auto* tile = new OmInfoTile(texts.schedule_overview_no_schedules_filter_title(),
            texts.schedule_overview_no_schedules_filter_subtitle());
        tile->setObjectName(QStringLiteral("ScheduleOverviewNoFilteredSchedulesTile"));
        return tile;
    }
    return tiles(shown, state);
}

QWidget* ScheduleOverviewTab::tiles(
    const QList<domain::Schedule>& schedules, const app::ScheduleOverviewState& state)
{
    QList<QWidget*> made;
    for (qsizetype index = 0; index < schedules.size(); ++index) {
        // Copied, because the tile's callbacks capture it and run long after the list is gone.
        const domain::Schedule schedule = schedules[index];
        QStringList names;
        for (const QString& name : state.getSceneNamesOfSchedule(schedule.id()))
            names.append(name);
        const auto select = [this, schedule] { overview()->selectSchedule(schedule); };
        auto* tile = new ScheduleTile(
            schedule, names, state.selectedSchedules.contains(schedule),
            [this, schedule] { tapped(schedule); }, select,
            [this, schedule](bool active) {
                // The cubit is fetched when the switch is used and then owned by the work, so the
                // write does not need the tab. A failed write appears in the snack bar.
                const auto holder = overview();
                foundation::fireAndForget(
                    FailureReporting::run(this,
                        [holder, id = schedule.id(), active] { return holder->toggleSchedule(id, active); }),
                    QStringLiteral("switch schedule"));
            });
        // The number is the position in the filtered list, so the same schedule can have another
        // name under another filter.
        tile->setObjectName(QStringLiteral("ScheduleTile_%1").arg(index));
        made.append(tile);
    }
    const double spacing = 12 * Insets::scale();
    const QSizeF window = OmResponsive::screenSize(this);
    m_wrap = new CenteredWrap(made, tileWidth(window, Sizes::wrapPadding()), spacing);
    m_wrap->setObjectName(QStringLiteral("ScheduleOverviewWrap"));
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_wrap);
    // During a selection the space below the tiles grows to the height of the sheet, so the last
    // row can be scrolled clear of it.
    column->addWidget(
        new VSpace(state.isSelectionActive ? OmResponsive::bottomSheetHeightForMenue(window) : spacing));
    return box;
}

// While at least one schedule is selected, a tap does the same as a long press; otherwise it opens
// the schedule's page. The selection is read at the time of the tap.
void ScheduleOverviewTab::tapped(const domain::Schedule& schedule)
{
    if (!overview()->state().selectedSchedules.isEmpty()) {
        overview()->selectSchedule(schedule);
        return;
    }
    if (RouterView* router = RouterView::around(*this)) {
        router->push(PageRouteInfo(
            routes::scheduleDetails, std::make_shared<const ScheduleDetailsRouteArgs>(schedule)));
    }
}

// Acts on the change between none and some selected, not on each state. Going from 0 to 1 opens
// the sheet, from 1 to 2 returns early, and from 1 to 0 closes it if selection mode is still
// active.
void ScheduleOverviewTab::followSelection(const app::ScheduleOverviewState& state)
{
    const bool hasSelection = !state.selectedSchedules.isEmpty();
    if (hasSelection == m_hadSelection)
        return;
    // Stored before the sheet or the cubit is touched: a state sent out by those calls can come
    // back into this method and must find the new value, or it would act on the same change again.
    m_hadSelection = hasSelection;
    if (hasSelection) {
        openSheet();
        return;
    }
    if (state.isSelectionActive) {
        closeSheet();
        // closeSheet returns early without a sheet, so selection mode is ended here for that case
        // too.
        overview()->disableSelection();
    }
}

void ScheduleOverviewTab::openSheet()
{
    // A sheet that is still closing does not count as open, so a new selection made in that time
    // gets a new sheet.
    if (isSheetOpen())
        return;
    const auto& texts = ContextExtensions::l10n(this);
    auto* remove = new OmTextIconButton(texts.simple_text_constant_delete(), AppIcons::deleteBin,
        [this] { foundation::fireAndForget(deleteSelection(), QStringLiteral("delete schedules")); });
    remove->setObjectName(QStringLiteral("ScheduleOverviewDeleteButton"));
    auto* sheet = new OmBottomSheetForMenu(
        { remove }, texts, [this] { overview()->clearSelection(); }, this);
    sheet->setObjectName(QStringLiteral("ScheduleOverviewDeleteSheet"));
    // Kept in a QPointer, which turns null when the route is destroyed, so the checks on m_sheet
    // hold without any notice from the sheet.
    m_sheet = OmBottomSheet::showPersistent(sheet, m_frame);
}

void ScheduleOverviewTab::closeSheet()
{
    if (!m_sheet)
        return;
    // m_sheet is cleared before finish runs, so a call that comes back into closeSheet from there
    // finds no sheet and returns.
    std::exchange(m_sheet, nullptr)->finish(std::nullopt);
    overview()->disableSelection();
}

// Serves both the floating button and the button of the empty tile. Creation errors pass through
// the dialog's task to run, which shows them.
QCoro::Task<> ScheduleOverviewTab::createSchedule()
{
    const QPointer<QWidget> self(this);
    const auto holder = overview();
    FailureReporting::Work naming = [self, holder] { return nameAndCreate(self, holder); };
    auto running = FailureReporting::run(self, naming);
    co_await std::move(running);
}

QCoro::Task<> ScheduleOverviewTab::deleteSelection()
{
    const auto holder = overview();
    // A copy for the dialog, fixed at the moment it opens. The deletion callback takes no list and
    // works on the cubit's own selection.
    const auto selected = holder->state().selectedSchedules;
    const QPointer<ScheduleOverviewTab> self(this);
    auto asking = showDeleteScheduleDialog(
        this, selected, [holder] { return holder->deleteSelectedSchedules(); },
        [self] {
            // The tab may be gone when the dialog calls back, and closeSheet uses its members.
            if (self)
                self->closeSheet();
        });
    co_await std::move(asking);
}

std::shared_ptr<app::ScheduleOverviewCubit> ScheduleOverviewTab::overview() const
{
    return HolderProvider::read<app::ScheduleOverviewCubit>(*this);
}

} // namespace ui
