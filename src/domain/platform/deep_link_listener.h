#pragma once

#include "domain/platform/deep_link_subscriber.h"
#include "foundation/state/dispose_handler.h"

namespace domain {

// Hands incoming links of the application's own scheme to the subscribers that want them.
class DeepLinkListener
{
public:
    virtual ~DeepLinkListener() = default;

    // Calling the returned handler removes the subscriber.
    [[nodiscard]] virtual foundation::DisposeHandler subscribe(DeepLinkSubscriber subscriber) = 0;
};

} // namespace domain
