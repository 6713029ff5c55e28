#include "infrastructure/platform_adapters/dummy_storage_permission_invoker.h"

namespace infra {

DummyStoragePermissionInvoker::DummyStoragePermissionInvoker(
    std::shared_ptr<domain::PermissionRationaleAdapter> rationaleAdapter)
    : m_rationaleAdapter(std::move(rationaleAdapter))
{
}

void DummyStoragePermissionInvoker::onPermissionDenied()
{
    if (m_denialHandled)
        return;
    m_denialHandled = true;
    m_rationaleAdapter->showRequest(domain::Permission::manageExternalStorage);
}

} // namespace infra
