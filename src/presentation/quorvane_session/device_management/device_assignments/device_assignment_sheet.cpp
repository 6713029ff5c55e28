/*
 * Shows one device position in a side sheet and lets the user take devices out, change the planned
 * type or delete the position. The cubit's state drives render(), which rebuilds the device list
 * from scratch, while the building repository is listened to separately so that closeWhenGone()
 * can react to a vanished position. Edits run as static coroutines that hold the sheet by
 * QPointer, because it can be destroyed while a dialog or write is pending. Their closing and the
 * closing by the listener meet in closeSheet(), which acts once.
 */
#include "presentation/quorvane_session/device_management/device_assignments/device_assignment_sheet.h"

#include "application/light_management/device_assignment_sheet/device_assignment_sheet_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "misc/state_listeners.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_tasks.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_position_dialogs.h"
#include "presentation/quorvane_session/device_management/quiet_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_decorated_box.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_icon_button.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/om_device_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

QWidget* roundedBox(QWidget* content, const QString& key)
{
    auto* box = new OmDecoratedBox(OmDecoratedBox::filled(
        [](const OmTheme& theme) { return theme.scheme(SchemeColor::surface); }, Insets::sm()));
    box->setObjectName(key);
    auto* layout = new QVBoxLayout(box);
    const int padding = static_cast<int>(Insets::sm());
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(content);
    return box;
}

// Prefers the product description, then the name of the first logical device that the state holds
// for this physical device. The text is empty when neither exists.
QString entryText(const app::DeviceAssignmentSheetState& state, const domain::PhysicalDeviceValue& device)
{
    const QString product = device->productDescription();
    if (!product.isEmpty())
        return product;
    const auto first = state.firstLogicalDeviceOfPhysical(device);
    return first ? (*first)->name().text() : QString();
}

} // namespace

// Members are initialised in the order of their declaration. The id is moved into m_positionId
// first and the cubit is then fetched with the member, so m_positionId has to stay declared before
// m_cubit.
DeviceAssignmentSheet::DeviceAssignmentSheet(
    foundation::ServiceLocator& registry, QString devicePositionId, QWidget* parent)
    : QWidget(parent)
    , m_positionId(std::move(devicePositionId))
    , m_cubit(registry.getWith<app::DeviceAssignmentSheetCubit, QString>(m_positionId))
    , m_list(new QWidget)
{
    setObjectName(QStringLiteral("DeviceAssignmentSheet"));
    // The watch further down names the cubit only by its type, so it is provided on the sheet
    // before that.
    HolderProvider::provide(*this, m_cubit);
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new OmLabel(texts.device_editor_device_position_title(), OmTextExtension::sectionTitleText);
    title->setObjectName(QStringLiteral("DeviceAssignmentSheetTitle"));
    column->addWidget(title);
    column->addWidget(VSpace::sm());
    column->addWidget(new OmDivider);
    column->addWidget(VSpace::sm());
    column->addWidget(
        new OmLabel(texts.simple_text_constant_assignments(2), OmTextExtension::groupSectionHeaderText));
    column->addWidget(VSpace::sm());
    m_list->setObjectName(QStringLiteral("AssignmentSheetDeviceList"));
    // The layout installs itself on m_list. render() takes it from there and casts it to
    // QVBoxLayout, so it must exist before the first render and keep this type.
    new QVBoxLayout(m_list);
    m_list->layout()->setContentsMargins(0, 0, 0, 0);
    // Stretch 5 here against 1 at the end of the column: of 600 spare pixels the list gets roughly
    // 500 and the empty space at the bottom 100.
    column->addWidget(new OmPlainScrollArea(m_list), 5);
    column->addWidget(VSpace::sm());
    column->addWidget(
        new OmLabel(texts.simple_text_constant_functions(2), OmTextExtension::groupSectionHeaderText));
    column->addWidget(new OmDivider);
    // The rows start coroutines that can outlast the sheet. A QPointer turns null when the sheet
    // is destroyed, which a plain this would not.
    const QPointer self(this);
    column->addWidget(actionRow(texts.device_editor_edit_device_position_type_action_title(),
        AppIcons::pencilWrite, QStringLiteral("EditDevicePositionAction"),
        [self] { foundation::fireAndForget(changeType(self), QStringLiteral("device position type")); }));
    column->addWidget(actionRow(texts.device_editor_delete_device_position_action_title(),
        AppIcons::deleteBin, QStringLiteral("DeleteDevicePositionAction"), [self] {
            foundation::fireAndForget(
                deletePosition(self, self->m_cubit), QStringLiteral("device position deletion"));
        }));
    column->addWidget(new OmDivider);
    column->addStretch(1);
    HolderProvider::watch<app::DeviceAssignmentSheetCubit>(
        *this, [this](const app::DeviceAssignmentSheetState& state) { render(state); });
    // The position can also vanish through a change made outside this sheet, so each reported
    // change of the building leads to a check whether it still exists.
    foundation::listenToState(
        m_buildingListeners, *registry.get<domain::BuildingRepository>(),
        [this](const auto&) { closeWhenGone(); }, false);
}

QCoro::Task<> DeviceAssignmentSheet::open(QWidget* context, QString devicePositionId)
{
    auto* sheet = new DeviceAssignmentSheet(RegistryProvider::of(*context), std::move(devicePositionId));
    auto opening = OmSideSheet::right(sheet, context);
    co_await std::move(opening);
}

QWidget* DeviceAssignmentSheet::actionRow(
    const QString& text, AppIcons icon, const QString& key, std::function<void()> onTap)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    const int gap = static_cast<int>(Insets::med());
    row->setContentsMargins(0, gap, 0, gap);
    row->addWidget(new OmLabel(text, OmTextExtension::bodyText), 1);
    row->addWidget(new OmAppIcon(icon));
    auto* well = new OmInkWell(content, std::move(onTap));
    well->setObjectName(key);
    return well;
}

// Rebuilds the whole list for each state, so no row has to be matched with an earlier one.
void DeviceAssignmentSheet::render(const app::DeviceAssignmentSheetState& state)
{
    QLayout* column = m_list->layout();
    // takeAt() hands over the layout item but leaves its widget alive, so both are disposed of
    // here. The widget goes through deleteLater() because a click on its own remove button may
    // have led to this render and still be on the stack. The stretch at the end has no widget,
    // hence the null check.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    if (state.devices.isEmpty()) {
        auto* hint = new OmLabel(ContextExtensions::l10n(this).device_editor_no_devices_assigned_hint(),
            OmTextExtension::bodyText);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        column->addWidget(roundedBox(hint, QStringLiteral("DeviceAssignmentSheetHintCard")));
        return;
    }
    // Built once from all logical devices of the position and shared by the rows, instead of once
    // for each row.
    const domain::LogicalDeviceIndex logicalDevices(state.devices);
    for (const domain::PhysicalDeviceValue& device : state.physicalDevices())
        column->addWidget(entryFor(state, device, logicalDevices));
    // Takes up the remaining height, so that a few rows stay together at the top.
    static_cast<QVBoxLayout*>(column)->addStretch(1);
}

QWidget* DeviceAssignmentSheet::entryFor(const app::DeviceAssignmentSheetState& state,
    const domain::PhysicalDeviceValue& device, const domain::LogicalDeviceIndex& logicalDevices)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(HSpace::xl());
    row->addWidget(new OmDeviceTile({ .device = device, .logicalLights = logicalDevices }));
    row->addWidget(HSpace::med());
    auto* name = new OmLabel(entryText(state, device), OmTextExtension::tileTitleText);
    name->setObjectName(QStringLiteral("DeviceAssignmentSheetDeviceName"));
    row->addWidget(name, 1);
    const QPointer self(this);
    auto* remove = new OmIconButton(
        AppIcons::close,
        [self, cubit = m_cubit, device] {
            foundation::fireAndForget(removeDevice(self, cubit, device), QStringLiteral("device removal"));
        },
        16);
    remove->setObjectName(QStringLiteral("DeleteDeviceButton"));
    row->addWidget(remove, 0, Qt::AlignTop);
    return roundedBox(content, QStringLiteral("DeviceAssignmentSheetDeviceEntryCard"));
}

void DeviceAssignmentSheet::closeWhenGone()
{
    if (!m_cubit->getDevicePosition())
        closeSheet();
}

// Can be reached twice for one edit: a deletion changes the building, whose listener calls
// closeWhenGone(), and deletePosition() then closes as well. The flag lets the first call through
// and turns later ones into no-ops, and disposing of the listeners stops further checks while the
// route closes.
void DeviceAssignmentSheet::closeSheet()
{
    if (m_closing)
        return;
    m_closing = true;
    m_buildingListeners.dispose();
    OmOverlayLayer::closeRouteHolding(this);
}

// All arguments are taken by value because they live in the coroutine's frame until the write
// ends. A failure is shown if the sheet still exists, and the sheet stays open after a removal.
QCoro::Task<> DeviceAssignmentSheet::removeDevice(QPointer<DeviceAssignmentSheet> self,
    std::shared_ptr<app::DeviceAssignmentSheetCubit> cubit, domain::PhysicalDeviceValue device)
{
    auto removing = showingFailure(self, cubit->deleteDeviceFromDevicePosition(std::move(device)));
    co_await std::move(removing);
}

// The sheet must be alive when this starts, since the position is read through it at once. After
// the dialog it may be gone, so self is checked again.
QCoro::Task<> DeviceAssignmentSheet::changeType(QPointer<DeviceAssignmentSheet> self)
{
    const std::optional<domain::DevicePosition> position = self->m_cubit->getDevicePosition();
    if (!position)
        co_return;
    auto asking
        = showingFailure(self, showEditDevicePositionDialog(self, position->id(), position->info().type()));
    // True means that the dialog's task ended without an exception; a failed write answers false
    // and leaves the sheet open.
    const bool written = co_await std::move(asking);
    if (written && self)
        self->closeSheet();
}

// Asks for confirmation, deletes and closes. The cubit comes as a shared pointer of its own, so it
// outlives the sheet while the write is pending.
QCoro::Task<> DeviceAssignmentSheet::deletePosition(
    QPointer<DeviceAssignmentSheet> self, std::shared_ptr<app::DeviceAssignmentSheetCubit> cubit)
{
    if (!cubit->getDevicePosition())
        co_return;
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(self);
    // The builder holds copies of both strings and so needs neither the sheet nor the texts when
    // it runs.
    std::function<QWidget*()> builder
        = [title = texts.device_assingment_delete_device_position_title(),
              text = texts.device_assingment_delete_device_position_subtitle()] {
              auto* dialog = new OmConfirmationDialog(title, text);
              dialog->setObjectName(QStringLiteral("DeleteDevicePositionDialog"));
              return dialog;
          };
    auto asking = showOmDialog<bool>(self, std::move(builder), quietDialog());
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    // The position is looked up again because it may have been removed while the dialog was open;
    // then there is nothing to delete and the sheet just closes. A dialog that ends without an
    // answer counts as a no.
    if (confirmed.value_or(false) && cubit->getDevicePosition()) {
        auto deleting = showingFailure(self, cubit->deleteDevicePosition());
        if (!co_await std::move(deleting))
            co_return;
    }
    // Checked once more, as the deletion itself can make the listener close the sheet before the
    // write returns.
    if (self)
        self->closeSheet();
}

} // namespace ui
