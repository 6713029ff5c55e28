#pragma once

#include "domain/platform/permission_rationale_adapter.h"
#include "infrastructure/platform_adapters/permission_platform.h"

#include <QString>

#include <functional>
#include <memory>

namespace infra {

// Asks whether a runtime permission is usable; shows its rationale once per invoker before a refusal is
// reported. It opens no permission dialog itself: the platform's current status decides.
class PermissionInvoker
{
public:
    struct Callbacks
    {
        // Receives whether the permission's service is switched on.
        std::function<void(bool serviceEnabled)> onGranted;
        std::function<void()> onDenied;
        std::function<void()> onPermanentlyDenied;
    };

    // The log section of what permission requests report.
    static inline const QString logSection = QStringLiteral("permissions");

    PermissionInvoker(domain::Permission permission, std::shared_ptr<PermissionPlatform> platform,
        std::shared_ptr<domain::PermissionRationaleAdapter> rationaleAdapter);
    virtual ~PermissionInvoker() = default;

    // Whether the permission is usable.
    bool request(const Callbacks& callbacks = {});
    bool getServiceEnabled();
    domain::PermissionStatus getPermissionStatus();
    bool getShouldShowRequestRationale();

private:
    domain::Permission m_permission;
    std::shared_ptr<PermissionPlatform> m_platform;
    std::shared_ptr<domain::PermissionRationaleAdapter> m_rationaleAdapter;
    bool m_rationaleShown = false;
};

class LocationPermissionInvoker : public PermissionInvoker
{
public:
    LocationPermissionInvoker(std::shared_ptr<PermissionPlatform> platform,
        std::shared_ptr<domain::PermissionRationaleAdapter> rationaleAdapter)
        : PermissionInvoker(
            domain::Permission::locationWhenInUse, std::move(platform), std::move(rationaleAdapter))
    {
    }
};

class StoragePermissionInvoker : public PermissionInvoker
{
public:
    StoragePermissionInvoker(std::shared_ptr<PermissionPlatform> platform,
        std::shared_ptr<domain::PermissionRationaleAdapter> rationaleAdapter)
        : PermissionInvoker(
            domain::Permission::manageExternalStorage, std::move(platform), std::move(rationaleAdapter))
    {
    }
};

} // namespace infra
