#pragma once

#include "domain/platform/deep_link_listener.h"
#include "foundation/async/async_mutex.h"
#include "foundation/streams/stream_subscription.h"
#include "infrastructure/platform_adapters/app_links_helper.h"

#include <memory>
#include <vector>

namespace infra {

// Hands each incoming link to every subscriber whose link form it has (scheme, host and path, ignoring
// case), one subscriber after the other. A subscriber that fails ends the handling of that link.
class HostDeepLinkListener : public domain::DeepLinkListener
{
public:
    explicit HostDeepLinkListener(std::shared_ptr<AppLinksHelper> appLinks);

    foundation::DisposeHandler subscribe(domain::DeepLinkSubscriber subscriber) override;

private:
    struct Shared
    {
        std::vector<std::shared_ptr<const domain::DeepLinkSubscriber>> subscribers;
        foundation::AsyncMutex lock;
    };
    using Snapshot = std::vector<std::weak_ptr<const domain::DeepLinkSubscriber>>;

    static QCoro::Task<> handleLink(std::shared_ptr<Shared> shared, QUrl link);
    static QCoro::Task<> handleFrom(QUrl link, Snapshot subscribers, size_t index);

    std::shared_ptr<AppLinksHelper> m_appLinks;
    std::shared_ptr<Shared> m_shared;
    foundation::StreamSubscription m_linkSubscription;
};

} // namespace infra
