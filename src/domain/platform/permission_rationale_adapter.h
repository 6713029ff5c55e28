#pragma once

#include "domain/platform/permission.h"
#include "domain/platform/permission_rationale.h"
#include "foundation/streams/stream.h"

namespace domain {

// Tells the screens that a permission's rationale is to be shown.
class PermissionRationaleAdapter
{
public:
    virtual ~PermissionRationaleAdapter() = default;

    virtual foundation::Stream<PermissionRationale> rationales() const = 0;
    virtual void showRequest(Permission permission) = 0;
    virtual void dispose() = 0;
};

} // namespace domain
