#include "presentation/quorvane_session/device_management/device_assignments/devices_of_room_section.h"

#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/event_management/event_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_tasks.h"
#include "presentation/quorvane_session/device_management/device_assignments/device_tiles_view.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/styles/insets.h"

#include <QVBoxLayout>

namespace ui {
namespace {

domain::PhysicalDeviceSet without(
    const domain::PhysicalDeviceSet& devices, const domain::PhysicalDeviceSet& gone)
{
    domain::PhysicalDeviceSet left;
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (!gone.contains(device))
            left.insert(device);
    }
    return left;
}

domain::PhysicalDeviceSet allOf(const app::RemoveFromRoomState& state)
{
    domain::PhysicalDeviceSet all = state.lights;
    for (const domain::PhysicalDeviceSet* kind : { &state.sensors, &state.switches }) {
        for (const domain::PhysicalDeviceValue& device : *kind)
            all.insert(device);
    }
    return all;
}

} // namespace

DevicesOfRoomSection::DevicesOfRoomSection(foundation::ServiceLocator& registry, domain::Room room,
    std::shared_ptr<app::IdentifyDevicesCubit> identify, QWidget* parent)
    : QWidget(parent)
    , m_cubit(registry.getWith<app::RemoveFromRoomCubit, domain::Room>(std::move(room)))
    , m_identify(std::move(identify))
    , m_events(registry.get<app::EventManagementCubit>())
    , m_devices(new DeviceTilesView(m_events, [cubit = m_cubit](const domain::PhysicalDeviceValue& device) {
        cubit->selectPhysicalDevice(device);
    }))
{
    setObjectName(QStringLiteral("DevicesOfRoomSection"));
    HolderProvider::provide(*this, m_cubit);
    HolderProvider::provide(*this, m_events);
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    // Pressable once a device is selected.
    m_remove = new OmTonalButton(texts.simple_text_constant_remove());
    m_remove->setObjectName(QStringLiteral("RemoveDevicesButton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OmSideSheetHeader(texts.device_assignment_remove_device()));
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(new OmPlainScrollArea(m_devices), 1);
    column->addWidget(m_remove, 0, Qt::AlignLeft);
    HolderProvider::watch<app::RemoveFromRoomCubit>(
        *this, [this](const app::RemoveFromRoomState& state) { render(state); });
}

DevicesOfRoomSection::~DevicesOfRoomSection()
{
    // The session's identification goes on; only this sheet's devices stop.
    foundation::fireAndForget(
        m_identify->identifyPhysicalDevices({},
            QList<domain::PhysicalDeviceValue>(m_roomDevices.values().begin(), m_roomDevices.values().end())),
        QStringLiteral("room devices identification"));
}

QCoro::Task<> DevicesOfRoomSection::open(
    QWidget* context, domain::Room room, std::shared_ptr<app::IdentifyDevicesCubit> identify)
{
    auto* sheet
        = new DevicesOfRoomSection(RegistryProvider::of(*context), std::move(room), std::move(identify));
    auto opening = OmSideSheet::right(sheet, context);
    co_await std::move(opening);
}

void DevicesOfRoomSection::render(const app::RemoveFromRoomState& state)
{
    const domain::PhysicalDeviceSet left = without(allOf(state), state.removedDevices);
    for (const domain::PhysicalDeviceValue& device : allOf(state))
        m_roomDevices.insert(device);
    if (!state.removedDevices.isEmpty() && left.isEmpty() && !m_closing) {
        m_closing = true;
        OmOverlayLayer::closeRouteHolding(this);
    }
    QList<domain::PhysicalDeviceValue> others;
    for (const domain::PhysicalDeviceValue& device : m_roomDevices) {
        if (!state.selectedDevices.contains(device))
            others.append(device);
    }
    foundation::fireAndForget(m_identify->identifyPhysicalDevices(state.selectedDevices, others),
        QStringLiteral("room devices identification"));
    m_devices->render({ .lights = state.lights,
        .sensors = state.sensors,
        .switches = state.switches,
        .logicalLights = state.logicalLights,
        .selected = state.selectedDevices,
        .logicalSwitches = state.logicalSwitches });
    m_remove->setOnPressed(
        state.selectedDevices.isEmpty() ? OmButton::Callback {} : OmButton::Callback([this] {
            foundation::fireAndForget(remove(this, m_cubit), QStringLiteral("removal from a room"));
        }));
}

QCoro::Task<> DevicesOfRoomSection::remove(
    QPointer<DevicesOfRoomSection> self, std::shared_ptr<app::RemoveFromRoomCubit> cubit)
{
    auto removing = showingFailure(self, cubit->removeDevices());
    co_await std::move(removing);
}

} // namespace ui
