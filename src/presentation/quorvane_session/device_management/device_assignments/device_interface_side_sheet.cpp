#include "presentation/quorvane_session/device_management/device_assignments/device_interface_side_sheet.h"

#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/show_failure.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_mac_filter_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/styles/insets.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ui {

DeviceInterfaceSideSheet::DeviceInterfaceSideSheet(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_lines(registry.get<app::DeviceInterfaceSideSheetCubit>())
    , m_broadcast(registry.get<app::DeviceAssignmentsCubit>())
    , m_list(new QWidget)
{
    setObjectName(QStringLiteral("DeviceInterfaceSideSheet"));
    HolderProvider::provide(*this, m_lines);
    HolderProvider::provide(*this, m_broadcast);
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new OmLabel(texts.simple_text_constant_dali_lane(), OmTextExtension::sectionTitleText);
    title->setObjectName(QStringLiteral("DeviceInterfaceSideSheetTitle"));
    column->addWidget(title);
    column->addWidget(new VSpace(Insets::med()));
    auto* filter = new OmMacFilterInputField(texts.simple_text_constant_mac_address(), {},
        [lines = m_lines](const QString& text) { lines->applyDeviceInterfaceFilter(text); });
    filter->setObjectName(QStringLiteral("MacSearchTextField"));
    filter->setFixedWidth(300);
    column->addWidget(filter);
    column->addWidget(new VSpace(Insets::med()));
    auto* lines = new QVBoxLayout(m_list);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    column->addWidget(m_list);
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new OmPlainScrollArea(content));
    HolderProvider::watch<app::DeviceInterfaceSideSheetCubit>(
        *this, [this](const app::DeviceInterfaceSideSheetState& state) { render(state); });
}

QCoro::Task<std::optional<QString>> DeviceInterfaceSideSheet::choose(QWidget* context)
{
    auto opening = OmSideSheet::right(new DeviceInterfaceSideSheet(RegistryProvider::of(*context)), context);
    const std::optional<QVariant> chosen = co_await std::move(opening);
    if (!chosen || !chosen->isValid())
        co_return std::nullopt;
    co_return chosen->toString();
}

void DeviceInterfaceSideSheet::render(const app::DeviceInterfaceSideSheetState& state)
{
    if (state.loadError && state.loadError != m_shownError)
        showFailureSnackBar(this, *state.loadError);
    m_shownError = state.loadError;
    QLayout* column = m_list->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const int gap = static_cast<int>(Insets::sm());
    for (const domain::DeviceInterface& line : state.filteredDeviceInterfaces) {
        const int* lights = state.lightCountOfInterfaceWithId.find(line.id());
        const QPointer self(this);
        auto* tile = new OmDeviceInterfaceTile(line,
            { .lightCount = lights ? *lights : 0,
                .sensorCount = line.scanInformation().sensorCount,
                .switchCount = line.scanInformation().switchCount,
                .onTapped = [self, id = line.id()] { OmOverlayLayer::pop(self, QVariant(id)); },
                .onSwitchChanged =
                    [broadcast = m_broadcast, line](bool on) {
                        foundation::fireAndForget(
                            broadcast->triggerDaliBroadcast(line, on), QStringLiteral("DALI line switch"));
                    } });
        tile->setObjectName(QStringLiteral("OmDeviceInterfaceTile"));
        tile->setFixedHeight(200);
        auto* cell = new QWidget;
        auto* padded = new QVBoxLayout(cell);
        padded->setContentsMargins(0, gap, 0, gap);
        padded->addWidget(tile);
        column->addWidget(cell);
    }
}

} // namespace ui
