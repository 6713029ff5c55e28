#pragma once

#include "domain/platform/permission_rationale_adapter.h"

#include <memory>

namespace infra {

// The desktop's storage permission: never asks the platform, only shows the storage rationale after the
// first refusal its owner meets.
class DummyStoragePermissionInvoker
{
public:
    explicit DummyStoragePermissionInvoker(
        std::shared_ptr<domain::PermissionRationaleAdapter> rationaleAdapter);

    void onPermissionDenied();

private:
    std::shared_ptr<domain::PermissionRationaleAdapter> m_rationaleAdapter;
    bool m_denialHandled = false;
};

} // namespace infra
