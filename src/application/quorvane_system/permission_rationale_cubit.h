#pragma once

#include "application/quorvane_system/permission_rationale_state.h"
#include "foundation/state/cubit.h"
#include "misc/listeners.h"

#include <memory>

namespace domain {
class PermissionRationaleAdapter;
}

namespace app {

// Carries the platform's requests to explain a runtime permission to the screen that shows them.
class PermissionRationaleCubit : public foundation::Cubit<PermissionRationaleState>
{
public:
    explicit PermissionRationaleCubit(std::shared_ptr<domain::PermissionRationaleAdapter> adapter);
    ~PermissionRationaleCubit() override;

    void permissionDismissed();
    void close() override;

private:
    foundation::Listeners m_listeners;
    std::shared_ptr<domain::PermissionRationaleAdapter> m_adapter;
};

} // namespace app
