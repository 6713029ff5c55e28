#pragma once

#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

namespace domain {

// The link form a subscriber wants (scheme, host and path) and what it does with a matching link.
struct DeepLinkSubscriber
{
    QUrl uri;
    std::function<QCoro::Task<>(QUrl link)> callback;
};

} // namespace domain
