#include "infrastructure/platform_adapters/host_permission_adapter.h"

namespace infra {

foundation::Stream<domain::PermissionRationale> HostPermissionAdapter::rationales() const
{
    return m_rationales.stream();
}

void HostPermissionAdapter::showRequest(domain::Permission permission)
{
    switch (permission) {
    case domain::Permission::locationWhenInUse:
        m_rationales.add({ domain::Rationales::wifiName });
        return;
    case domain::Permission::manageExternalStorage:
        m_rationales.add({ domain::Rationales::storage });
        return;
    }
}

void HostPermissionAdapter::dispose()
{
    m_rationales.close();
}

} // namespace infra
