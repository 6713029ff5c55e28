#include "infrastructure/platform_adapters/permission_invoker.h"

#include "foundation/async/exception_text.h"
#include "misc/logger.h"

namespace infra {
namespace {

// Runs a platform query; a failure is logged and replaced by the safe default.
template <typename T, typename Query> T safely(const QString& what, T fallback, Query query)
{
    try {
        return query();
    } catch (...) {
        foundation::log(what + QStringLiteral(" threw: ") + foundation::currentExceptionText(),
            foundation::LogLevel::exception, PermissionInvoker::logSection);
        return fallback;
    }
}

} // namespace

PermissionInvoker::PermissionInvoker(domain::Permission permission,
    std::shared_ptr<PermissionPlatform> platform,
    std::shared_ptr<domain::PermissionRationaleAdapter> rationaleAdapter)
    : m_permission(permission)
    , m_platform(std::move(platform))
    , m_rationaleAdapter(std::move(rationaleAdapter))
{
}

bool PermissionInvoker::request(const Callbacks& callbacks)
{
    using domain::PermissionStatus;
    const PermissionStatus status = getPermissionStatus();
    const bool usable = status == PermissionStatus::granted || status == PermissionStatus::limited;
    if (!usable && getShouldShowRequestRationale() && !m_rationaleShown) {
        m_rationaleShown = true;
        m_rationaleAdapter->showRequest(m_permission);
        return false;
    }
    switch (status) {
    case PermissionStatus::granted:
    case PermissionStatus::limited:
        if (callbacks.onGranted)
            callbacks.onGranted(getServiceEnabled());
        return true;
    case PermissionStatus::denied:
        if (callbacks.onDenied)
            callbacks.onDenied();
        return false;
    case PermissionStatus::permanentlyDenied:
        if (callbacks.onPermanentlyDenied)
            callbacks.onPermanentlyDenied();
        return false;
    case PermissionStatus::restricted:
    case PermissionStatus::provisional:
        return false;
    }
    return false;
}

bool PermissionInvoker::getServiceEnabled()
{
    if (m_permission != domain::Permission::locationWhenInUse)
        return true;
    return safely(QStringLiteral("serviceStatus.isEnabled"), false,
        [this] { return m_platform->isServiceEnabled(m_permission); });
}

domain::PermissionStatus PermissionInvoker::getPermissionStatus()
{
    return safely(QStringLiteral("getPermissionStatus"), domain::PermissionStatus::denied,
        [this] { return m_platform->status(m_permission); });
}

bool PermissionInvoker::getShouldShowRequestRationale()
{
    return safely(QStringLiteral("shouldShowRequestRationale"), false,
        [this] { return m_platform->shouldShowRequestRationale(m_permission); });
}

} // namespace infra
