/*
 * Takes a snapshot of the login's record from the registry on request and publishes it as text
 * fields. Nothing is subscribed here, so a later change of the record shows only after another
 * request.
 */
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/registry/service_locator.h"

namespace app {

ConnectedQuorvaneInfoCubit::ConnectedQuorvaneInfoCubit(foundation::ServiceLocator& registry)
    : Cubit(ConnectedQuorvaneInfoState(ConnectedQuorvaneInfoState::Initial {}))
    , m_registry(registry)
{
}

void ConnectedQuorvaneInfoCubit::showConnectedQuorvaneInfo()
{
    const auto record = m_registry.get<domain::Quorvane>();
    std::optional<QString> serial;
    if (record->advertisement())
        serial = record->advertisement()->serialNumber();
    // A missing firmware version becomes a null string, whereas a missing serial number stays an
    // empty optional.
    const QString firmware = record->firmwareVersion() ? record->firmwareVersion()->toString() : QString();
    emit(ConnectedQuorvaneInfoState(
        ConnectedQuorvaneInfoState::Info { record->address().ip().text(), serial, firmware }));
}

void ConnectedQuorvaneInfoCubit::reset()
{
    emit(ConnectedQuorvaneInfoState(ConnectedQuorvaneInfoState::Initial {}));
}

} // namespace app
