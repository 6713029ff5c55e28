/*
 * Lays a sheet over the bottom right of its parent and keeps its content in step with the sheet
 * cubit's state. Each state from the stream goes through render(), which updates the buttons and
 * replaces the surface's content only if the shown part or the view has changed. Taps, ticks and
 * drags go to the cubit, and their effect on the content comes back through render(). The
 * surface's extent changes and the parent's resizes lead to place(), which works out the geometry
 * anew. Deleting and adopting run as coroutines that hold the sheet weakly, because it can vanish
 * while they wait.
 */
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_details_sheet.h"

#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/show_delete_group_dialog.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/change_color_dialog.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_button_row.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_device_selection.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_overview.h"
#include "presentation/quorvane_session/input_management/group_details_page/rename_group_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/extensions/group_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_snapping_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/physical_devices_row.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace ui {
namespace {

// The state without what the sheet does not show: the positions marked on the plan.
app::FloorPlanDetailsSheetState shownPart(app::FloorPlanDetailsSheetState state)
{
    // With both sets emptied, two states that differ only in marked positions compare equal, so
    // needsRebuild() does not have the content built again for them.
    state.multiSelectedIds = {};
    state.selectedIds = {};
    return state;
}

// How far the kit's sheet shadow reaches out of the sheet.
int sheetShadowReach()
{
    // Rounded up so that the margin has room for the whole shadow: a blur of 9.5 and a spread of 1
    // give 11 pixels.
    const Shadow shadow = Shadows::bottomSheetShadow();
    return static_cast<int>(std::ceil(shadow.blur + shadow.spread));
}

} // namespace

// The parent must not be null: it is dereferenced to find the three holders, filtered for resizes
// and measured by place(). The button hooks use m_cubit, which is set before the buttons are made.
FloorPlanDetailsSheet::FloorPlanDetailsSheet(std::function<void()> leave, QWidget* parent)
    : QWidget(parent)
    , m_leave(std::move(leave))
    , m_cubit(HolderProvider::read<app::FloorPlanDetailsSheetCubit>(*parent))
    , m_identify(HolderProvider::read<app::IdentifyDevicesCubit>(*parent))
    , m_moves(HolderProvider::read<app::GroupLightsManagementCubit>(*parent))
    , m_surface(new OmSnappingSheet(collapsedRatio(parent)))
    , m_buttons(new FloorPlanSheetButtonRow(
          { [this] { m_cubit->switchSelectionState(true); }, [this] { m_cubit->switchSelectionState(false); },
              [this] { foundation::fireAndForget(adopt(this, m_cubit), QStringLiteral("adopt devices")); } }))
{
    setObjectName(QStringLiteral("FloorPlanDetailsSheet"));
    auto* column = new QVBoxLayout(this);
    // The shadow falls on the plan to the left of and above the sheet.
    column->setContentsMargins(sheetShadowReach(), sheetShadowReach(), 0, 0);
    column->setSpacing(0);
    column->addWidget(m_surface, 1);
    column->addWidget(m_buttons);
    connect(m_surface, &OmSnappingSheet::extentChanged, this, &FloorPlanDetailsSheet::place);
    connect(m_surface, &OmSnappingSheet::handleTapped, this, &FloorPlanDetailsSheet::handleTapped);
    connect(m_surface, &OmSnappingSheet::dragEnded, this, &FloorPlanDetailsSheet::dragEnded);
    // The sheet is not in a layout of its parent, so it has to watch the parent's resizes itself
    // to stay in the corner.
    parent->installEventFilter(this);
    // Fills the sheet from the state the cubit already holds, without waiting for the next change
    // on the stream.
    render(m_cubit->state());
    new detail::WatchingSubscription(*this,
        m_cubit->stream().listen([this](const app::FloorPlanDetailsSheetState& state) { render(state); }));
}

double FloorPlanDetailsSheet::collapsedRatio(const QWidget* context)
{
    // A window 950 pixels high gives 190 / 950 = 0.2. Windows lower than 190 pixels are capped at
    // 1.0, and a height of zero gives 1.0 instead of a division by zero.
    const double height = OmResponsive::getScreenHeight(context);
    return height > 0 ? std::min(1.0, 190.0 / height) : 1.0;
}

bool FloorPlanDetailsSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        // The smallest extent is a share of the window's height, so it is worked out again before
        // the sheet is placed.
        m_surface->setMinExtent(collapsedRatio(this));
        place();
    }
    return QWidget::eventFilter(watched, event);
}

int FloorPlanDetailsSheet::sheetWidth() const
{
    // Phones use the whole area, landscape windows a third of the window's width and others half.
    // A landscape window 1200 wide gives 400, but an area only 350 wide limits that to 350, as the
    // share is taken from the window and not from the area.
    const QSizeF window = OmResponsive::screenSize(this);
    const int area = parentWidget()->width();
    if (OmResponsive::isPhone(window))
        return area;
    const double share = OmResponsive::isLandscape(window) ? window.width() / 3 : window.width() / 2;
    return std::min(area, static_cast<int>(share));
}

void FloorPlanDetailsSheet::place()
{
    // The surface first gets the height left above the buttons, then its own height is read. In an
    // area of 1000 by 800, with buttons of 60, a surface height of 160, a width of 400 and a reach
    // of 20, the height is 220 and the widget lands at 580, 560 with a size of 420 by 240. Its
    // right and bottom edges meet those of the area, and the reach sticks out to the left and
    // above.
    const QSize area = parentWidget()->size();
    const int buttons = m_buttons->sizeHint().height();
    m_surface->setAvailableHeight(std::max(0, area.height() - buttons));
    const int height = std::min(area.height(), m_surface->sheetHeight() + buttons);
    const int width = sheetWidth();
    const int reach = sheetShadowReach();
    setGeometry(area.width() - width - reach, area.height() - height - reach, width + reach, height + reach);
    // Keeps the sheet above its siblings in the area, such as the plan.
    raise();
}

void FloorPlanDetailsSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect sheet = rect().adjusted(sheetShadowReach(), sheetShadowReach(), 0, 0);
    // The surface and the buttons cover the sheet opaquely: shade only the plan beside them.
    painter.setClipRegion(QRegion(rect()).subtracted(sheet));
    Shadows::paint(painter, QRectF(sheet), 0, Shadows::bottomSheetShadow());
}

void FloorPlanDetailsSheet::render(const app::FloorPlanDetailsSheetState& state)
{
    // Must come before m_rendered is overwritten below, since it compares the new state with the
    // last one rendered.
    tellAssignedLights(state);
    // Done ahead of the early return, so the buttons follow every state, even one that leaves the
    // content as it is.
    m_buttons->render(state.selectionActive, state.devicesSelected());
    // Once a selection ends, the sensors are folded again, so the next selection starts with them
    // closed.
    if (!state.selectionActive)
        m_sensorsExpanded = false;
    // Being collapsed outranks the selection: a running selection shows its own view only while
    // the sheet is expanded.
    const View view = !state.isExpanded ? View::collapsed
        : state.selectionActive         ? View::selection
                                        : View::overview;
    if (!needsRebuild(state, view))
        return;
    m_rendered = shownPart(state);
    m_view = view;
    switch (view) {
    case View::collapsed:
        m_surface->setContent(collapsedView(state));
        break;
    case View::overview:
        m_surface->setContent(overviewView(state));
        break;
    case View::selection:
        m_surface->setContent(selectionView(state));
        break;
    }
}

bool FloorPlanDetailsSheet::needsRebuild(const app::FloorPlanDetailsSheetState& state, View view) const
{
    // Without a rendered state the content is always built. m_rendered was already stripped when
    // stored, so only the new state needs shownPart() before the comparison.
    return !m_rendered || view != m_view || *m_rendered != shownPart(state);
}

// Group and light lists elsewhere read again once the adopted devices changed the group's luminaires.
void FloorPlanDetailsSheet::tellAssignedLights(const app::FloorPlanDetailsSheetState& state)
{
    // The first render has nothing to compare with and tells nothing. Later only the number
    // counts: a step from 4 lights to 6 passes on the new group.
    if (m_rendered && m_rendered->group.numberOfAssignedLights() != state.group.numberOfAssignedLights())
        m_moves->floorPlanUpdatedGroup(state.group);
}

PhysicalDevicesRow* FloorPlanDetailsSheet::countsRow(const app::FloorPlanDetailsSheetState& state)
{
    // Makes a new row on each call, because the collapsed view and the overview each put it into a
    // widget of their own. Switches have a count but no delta.
    auto* row = new PhysicalDevicesRow({ .lightCount = state.lightsCount(),
        .lightDelta = state.lightsDelta(),
        .sensorCount = state.sensorsCount(),
        .sensorDelta = state.sensorsDelta(),
        .switchCount = state.switchesCount() });
    row->setObjectName(QStringLiteral("FloorPlanSheetCounts"));
    return row;
}

QWidget* FloorPlanDetailsSheet::collapsedView(const app::FloorPlanDetailsSheetState& state)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FloorPlanSheetCollapsed"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new OmLabel(state.selectionActive ? texts.simple_text_constant_device_selection()
                                                    : texts.simple_text_constant_group_details(),
        OmTextExtension::bodyText);
    title->setObjectName(QStringLiteral("FloorPlanSheetTitle"));
    title->setStylePick([](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText).withSize(18);
        style.weight = 600;
        return style;
    });
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(static_cast<int>(Insets::xl()), 0, static_cast<int>(Insets::xl()), 0);
    titleRow->addWidget(title);
    column->addLayout(titleRow);
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(countsRow(state));
    column->addStretch(1);
    return view;
}

QWidget* FloorPlanDetailsSheet::overviewView(const app::FloorPlanDetailsSheetState& state)
{
    const QPointer self(this);
    // The hooks run long after this call, when the state reference may no longer be valid, so each
    // keeps its own copy of the group.
    const domain::Group group = state.group;
    FloorPlanSheetOverview::Hooks hooks {
        [self, group] {
            if (self)
                foundation::fireAndForget(
                    RenameGroupDialog::show(self, group, false), QStringLiteral("rename group"));
        },
        [self, group] {
            if (self)
                foundation::fireAndForget(
                    ChangeColorDialog::show(self, group), QStringLiteral("group colour"));
        },
        [self, group] {
            if (self)
                foundation::fireAndForget(deleteGroup(self, group), QStringLiteral("delete group"));
        },
    };
    return new FloorPlanSheetOverview(
        countsRow(state), GroupExtensions::paletteColor(group), std::move(hooks));
}

QWidget* FloorPlanDetailsSheet::selectionView(const app::FloorPlanDetailsSheetState& state)
{
    FloorPlanSheetDeviceSelection::Hooks hooks {
        { [this](const domain::PhysicalDeviceValue& sensor) { m_cubit->identifySensor(sensor); },
            [this](const domain::LogicalDeviceValue& device, bool ticked) {
                // The tick is only reported; which devices are left out is kept in the cubit's
                // state, not in the view.
                m_cubit->checkBoxTapped(device, ticked);
            } },
        [this](bool expanded) {
            // Kept in the sheet because each rebuild makes a new selection view, which is told
            // through this flag whether to open its sensors.
            m_sensorsExpanded = expanded;
            // Reads the current state, since the one this view was built from may be outdated by
            // the time the section is opened.
            if (expanded)
                identifyShownSensors(m_cubit->state());
        },
    };
    auto* view = new FloorPlanSheetDeviceSelection(state, m_sensorsExpanded, std::move(hooks));
    // A rebuild with the section still open calls for no new tap, so the identification is sent
    // again here for the new state; without a sensor tile it is skipped.
    if (m_sensorsExpanded && view->sensorTile())
        identifyShownSensors(state);
    return view;
}

void FloorPlanDetailsSheet::identifyShownSensors(const app::FloorPlanDetailsSheetState& state)
{
    // Splits the sensors in two: with A, B and C present and only B identifying, B goes in the
    // first list and A and C in the second.
    QList<domain::PhysicalDeviceValue> others;
    for (const domain::PhysicalDeviceValue& sensor : state.allSensors()) {
        if (!state.identifyingSensors.contains(sensor))
            others.append(sensor);
    }
    foundation::fireAndForget(m_identify->identifyPhysicalDevices(state.identifyingSensors, others),
        QStringLiteral("identifying the selected sensors"));
}

void FloorPlanDetailsSheet::handleTapped()
{
    // The cubit's flag decides the direction, not the surface's present extent, which can be
    // anywhere after a drag.
    const bool expand = !m_cubit->state().isExpanded;
    m_surface->animateTo(expand ? 1.0 : m_surface->minExtent());
    m_cubit->expansionStateChanged(expand);
}

void FloorPlanDetailsSheet::dragEnded(int height)
{
    // More than half the window's height counts as expanded: in a window 800 high, 401 expands and
    // 400 collapses.
    m_cubit->expansionStateChanged(height > OmResponsive::getScreenHeight(this) / 2);
}

// Whatever the answer, the page closes once the dialog has.
QCoro::Task<> FloorPlanDetailsSheet::deleteGroup(QPointer<FloorPlanDetailsSheet> self, domain::Group group)
{
    // The dialog takes a list, so the single group is wrapped in one.
    QList<domain::Group> groups;
    groups.append(std::move(group));
    auto asking = showDeleteGroupDialog(self, std::move(groups));
    co_await std::move(asking);
    // The sheet may have been destroyed while the dialog was open, and m_leave would go with it.
    if (self)
        self->m_leave();
}

QCoro::Task<> FloorPlanDetailsSheet::adopt(
    QPointer<FloorPlanDetailsSheet> self, std::shared_ptr<app::FloorPlanDetailsSheetCubit> cubit)
{
    // The failure is caught here so that it can be shown to the user instead of leaving the
    // coroutine. The cubit is held by a shared pointer of its own, which keeps it alive through
    // the wait even if the sheet goes; the message needs the sheet and is left out without it.
    std::exception_ptr failure;
    try {
        auto adopting = cubit->adoptDevices();
        co_await std::move(adopting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        FailureContent::showSnackBar(self, failure);
}

} // namespace ui
