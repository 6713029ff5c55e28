#include "application/quorvane_system/permission_rationale_cubit.h"

#include "domain/platform/permission_rationale_adapter.h"
#include "misc/stream_listeners.h"

namespace app {

PermissionRationaleCubit::PermissionRationaleCubit(
    std::shared_ptr<domain::PermissionRationaleAdapter> adapter)
    : Cubit(PermissionRationaleState::inactive())
    , m_adapter(std::move(adapter))
{
    foundation::listenToStream(
        m_listeners, m_adapter->rationales(), [this](const domain::PermissionRationale& request) {
            emit(PermissionRationaleState::active(request.rationale));
        });
}

PermissionRationaleCubit::~PermissionRationaleCubit() = default;

void PermissionRationaleCubit::permissionDismissed()
{
    emit(PermissionRationaleState::inactive());
}

void PermissionRationaleCubit::close()
{
    m_listeners.dispose();
    Cubit::close();
}

} // namespace app
