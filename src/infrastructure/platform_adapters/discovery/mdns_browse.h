#pragma once

#include "infrastructure/platform_adapters/discovery/mdns_service.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace infra {

// One platform browse for a DNS-SD service type, resolving every service it finds (IPv4 only).
class MdnsBrowse
{
public:
    // found is false when the service was lost; a lost service carries only its name.
    using Listener = std::function<void(const MdnsService& service, bool found)>;
    using Factory = std::function<std::unique_ptr<MdnsBrowse>()>;

    virtual ~MdnsBrowse() = default;

    // Throws when the platform cannot browse. Notifications arrive later, each in its own event.
    virtual void start(const QString& serviceType, Listener listener) = 0;
    // Ends the browse; no notification arrives after it. A browse that never started stops quietly.
    virtual QCoro::Task<> stop() = 0;
};

} // namespace infra
