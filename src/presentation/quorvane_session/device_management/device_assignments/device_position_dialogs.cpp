#include "presentation/quorvane_session/device_management/device_assignments/device_position_dialogs.h"

#include "application/light_management/device_interfaces_management/device_assignments/edit_device_position.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/quiet_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_selection_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/provider/registry_provider.h"

#include <QPointer>

namespace ui {
namespace {

QList<OmSelectionOption> typeOptions(const l10n::AppLocalizations& texts)
{
    return { OmSelectionOption::of(texts.simple_text_constant_lights(1), int(domain::DeviceType::light)),
        OmSelectionOption::of(texts.simple_text_constant_sensors(1), int(domain::DeviceType::basicSensor)),
        OmSelectionOption::of(texts.simple_text_constant_switches(1), int(domain::DeviceType::basicSwitch)) };
}

std::optional<domain::DeviceType> typeOf(const std::optional<QVariant>& chosen)
{
    if (!chosen || !chosen->isValid())
        return std::nullopt;
    return static_cast<domain::DeviceType>(chosen->toInt());
}

QCoro::Task<std::optional<domain::DeviceType>> askType(
    QWidget* context, QString title, QString text, domain::DeviceType preselected, bool barrierDismissible)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(context);
    std::function<QWidget*()> builder = [title, text, options = typeOptions(texts), preselected] {
        return new OmSelectionDialog(
            title, text, options, OmButtonData<QVariant> { std::nullopt, QVariant(int(preselected)) });
    };
    auto asking = showOmDialog<QVariant>(context, std::move(builder), quietDialog(barrierDismissible));
    co_return typeOf(co_await std::move(asking));
}

} // namespace

QCoro::Task<std::optional<domain::DeviceType>> showEditDevicePositionDialog(
    QWidget* context, QString devicePositionId, domain::DeviceType type)
{
    const QPointer<QWidget> opener(context);
    const auto edit = RegistryProvider::of(*context).get<app::EditDevicePosition>();
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(context);
    auto asking = askType(context, texts.device_editor_edit_device_position_type_action_title(),
        texts.device_editor_edit_device_position_type_action_subtitle(), type, false);
    const std::optional<domain::DeviceType> chosen = co_await std::move(asking);
    if (!chosen)
        co_return std::nullopt;
    auto writing = edit->call(devicePositionId, *chosen);
    co_await std::move(writing);
    co_return chosen;
}

QCoro::Task<std::optional<domain::DeviceType>> showAddDevicePositionDialog(QWidget* context)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(context);
    auto asking = askType(context, texts.device_editor_add_device_position_title(),
        texts.device_editor_add_device_position_subtitle(), domain::DeviceType::light, true);
    co_return co_await std::move(asking);
}

} // namespace ui
