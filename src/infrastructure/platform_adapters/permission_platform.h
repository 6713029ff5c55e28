#pragma once

#include "domain/platform/permission.h"

#include <memory>

namespace infra {

// The platform's runtime-permission facility. Each query may throw; the invokers turn that into defaults.
class PermissionPlatform
{
public:
    virtual ~PermissionPlatform() = default;

    virtual domain::PermissionStatus status(domain::Permission permission) = 0;
    virtual bool shouldShowRequestRationale(domain::Permission permission) = 0;
    // Whether the service behind the permission (location services) is switched on.
    virtual bool isServiceEnabled(domain::Permission permission) = 0;
};

// A desktop has no runtime permissions: everything is granted and switched on.
class HostPermissionPlatform : public PermissionPlatform
{
public:
    domain::PermissionStatus status(domain::Permission) override { return domain::PermissionStatus::granted; }
    bool shouldShowRequestRationale(domain::Permission) override { return false; }
    bool isServiceEnabled(domain::Permission) override { return true; }
};

} // namespace infra
