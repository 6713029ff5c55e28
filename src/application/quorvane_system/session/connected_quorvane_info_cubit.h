#pragma once

#include "application/quorvane_system/session/connected_quorvane_info_state.h"
#include "foundation/state/cubit.h"

namespace foundation {
class ServiceLocator;
}

namespace app {

// Publishes the connected controller's address, serial number and firmware version when asked, until the
// showing of them is reset.
class ConnectedQuorvaneInfoCubit : public foundation::Cubit<ConnectedQuorvaneInfoState>
{
public:
    // `registry` holds the record of the login.
    explicit ConnectedQuorvaneInfoCubit(foundation::ServiceLocator& registry);

    void showConnectedQuorvaneInfo();
    void reset();

private:
    foundation::ServiceLocator& m_registry;
};

} // namespace app
