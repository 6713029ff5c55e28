/*
 * Lays out a side sheet with one device's error status, its DALI short address and a row for
 * deleting it. The constructor builds everything once from the device it was given and listens to
 * no stream, so a later change of the device does not appear in an open sheet. A press on the
 * delete row starts a static coroutine that asks first, then starts the deletion and closes the
 * sheet.
 */
#include "presentation/quorvane_session/device_management/widgets/device_failure_side_sheet.h"

#include "application/light_management/device_management/delete_devices_cubit.h"
#include "domain/light_management/physical_device/virtual_light.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/quiet_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_divider.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

DeviceFailureSideSheet::DeviceFailureSideSheet(
    domain::PhysicalDeviceValue device, std::shared_ptr<app::DeleteDevicesCubit> deletion, QWidget* parent)
    : QWidget(parent)
    , m_device(std::move(device))
    , m_deletion(std::move(deletion))
{
    setObjectName(QStringLiteral("DeviceFailureSideSheet"));
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new OmLabel(heading(), OmTextExtension::sectionTitleText);
    title->setObjectName(QStringLiteral("DeviceFailureHeading"));
    column->addWidget(title);
    column->addWidget(VSpace::lg());
    column->addWidget(new OmDivider);
    column->addWidget(informationRow(
        texts.simple_text_constant_error(), statusText(), QStringLiteral("DeviceFailureStatus")));
    column->addWidget(new OmDivider);
    // A device without a DALI address still gets this row, with an empty value.
    column->addWidget(informationRow(texts.simple_text_constant_dali_short_address(),
        m_device->daliAddress().value_or(QString()), QStringLiteral("DeviceFailureShortAddress")));
    column->addWidget(new OmDivider);
    column->addWidget(VSpace::xl());
    column->addWidget(
        new OmLabel(texts.simple_text_constant_settings(), OmTextExtension::groupSectionHeaderText));
    column->addWidget(VSpace::sm());
    column->addWidget(new OmDivider);
    column->addWidget(deleteRow());
    column->addWidget(new OmDivider);
    column->addStretch(1);
}

QCoro::Task<> DeviceFailureSideSheet::open(
    QWidget* context, domain::PhysicalDeviceValue device, std::shared_ptr<app::DeleteDevicesCubit> deletion)
{
    auto opening
        = OmSideSheet::right(new DeviceFailureSideSheet(std::move(device), std::move(deletion)), context);
    co_await std::move(opening);
}

// deleteRow() reads this once while the sheet is built and uses it both for the tap callback and
// for the inactive look.
bool DeviceFailureSideSheet::canDelete() const
{
    return !m_device.as<domain::VirtualLight>() && !m_device->isInternalSwitch();
}

QString DeviceFailureSideSheet::heading() const
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    // The switch has no default, which lets a compiler that warns about unhandled enumerators
    // point out a newly added device type. A value that matches no case falls through to the empty
    // heading below.
    switch (m_device->deviceType()) {
    case domain::DeviceType::light:
        return texts.simple_text_constant_lights(1);
    case domain::DeviceType::basicSwitch:
        // An internal switch has the same device type as an ordinary one, so only this flag
        // separates their headings.
        return m_device->isInternalSwitch() ? texts.simple_text_constant_internal_switch()
                                            : texts.simple_text_constant_switches(1);
    case domain::DeviceType::basicSensor:
        return texts.simple_text_constant_sensors(1);
    }
    return {};
}

QString DeviceFailureSideSheet::statusText() const
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    switch (m_device->status()) {
    case domain::DeviceStatus::ok:
        return texts.simple_text_constant_no_error();
    case domain::DeviceStatus::unreachable:
        return texts.simple_text_constant_unreachable();
    case domain::DeviceStatus::lampFailure:
        return texts.simple_text_constant_lamp_failure();
    }
    // Reached only by a status outside the cases above; the row then shows an empty value.
    return {};
}

// The key becomes the object name of the value label, not of the row, so a lookup by that name
// yields the label holding the text.
QWidget* DeviceFailureSideSheet::informationRow(
    const QString& label, const QString& value, const QString& key)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    const int gap = static_cast<int>(Insets::med());
    layout->setContentsMargins(0, gap, 0, gap);
    layout->addWidget(new OmLabel(label, OmTextExtension::bodyText));
    layout->addStretch(1);
    auto* shown = new OmLabel(value, OmTextExtension::bodyText);
    shown->setObjectName(key);
    layout->addWidget(shown);
    return row;
}

QWidget* DeviceFailureSideSheet::deleteRow()
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    const int gap = static_cast<int>(Insets::med());
    layout->setContentsMargins(0, gap, 0, gap);
    layout->addWidget(new OmAppIcon(AppIcons::deleteBin));
    layout->addWidget(HSpace::sm());
    layout->addWidget(
        new OmLabel(ContextExtensions::l10n().simple_text_constant_delete(), OmTextExtension::bodyText));
    layout->addStretch(1);
    const bool enabled = canDelete();
    // For a virtual light canDelete() is false, so the well gets an empty callback and the shimmer
    // below is switched on; for an ordinary light it is the reverse.
    auto* well = new OmInkWell(content,
        enabled ? OmInkWell::Callback([this] {
            // The device and the cubit are copied into the coroutine's parameters and the sheet is
            // passed as a QPointer, so the coroutine does not depend on this lambda or the sheet
            // staying alive.
            foundation::fireAndForget(
                askAndDelete(this, m_device, m_deletion), QStringLiteral("Deleting a device"));
        })
                : OmInkWell::Callback {});
    // A disabled row is drawn as inactive and takes no taps, as a loading control does.
    auto* row = new OmShimmer(well, !enabled);
    row->setObjectName(QStringLiteral("DeviceFailureDeleteRow"));
    return row;
}

// Static and given everything by value, because it is suspended while the question is open and the
// sheet can be destroyed in that time. The QPointer turns null when that happens.
QCoro::Task<> DeviceFailureSideSheet::askAndDelete(QPointer<DeviceFailureSideSheet> self,
    domain::PhysicalDeviceValue device, std::shared_ptr<app::DeleteDevicesCubit> deletion)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    std::function<QWidget*()> builder = [title = texts.simple_text_constant_delete(),
                                            text = texts.device_assignment_delete_configuration_hint()] {
        auto* dialog = new OmConfirmationDialog(title, text);
        dialog->setObjectName(QStringLiteral("DeleteDeviceConfirmation"));
        return dialog;
    };
    auto asking = showOmDialog<bool>(self, std::move(builder), quietDialog());
    const std::optional<bool> confirmed = co_await std::move(asking);
    // If the sheet has gone while the question was open, nothing is deleted, even when the answer
    // was yes. A dismissed question has no value and counts as no.
    if (!self || !confirmed.value_or(false))
        co_return;
    // Deletion is started but not awaited, so the sheet closes at once and a later failure cannot
    // be shown in it.
    foundation::fireAndForget(deletion->deleteDevices({ device }), QStringLiteral("Deleting a device"));
    OmOverlayLayer::closeRouteHolding(self);
}

} // namespace ui
