#include "infrastructure/platform_adapters/host_deep_link_listener.h"

#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/logger.h"

namespace infra {
namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool wants(const domain::DeepLinkSubscriber& subscriber, const QUrl& link)
{
    return sameText(subscriber.uri.scheme(), link.scheme()) && sameText(subscriber.uri.host(), link.host())
        && sameText(subscriber.uri.path(), link.path());
}

// Runs one callback; what it throws ends up as the returned text.
QCoro::Task<std::optional<QString>> callSubscriber(
    std::shared_ptr<const domain::DeepLinkSubscriber> subscriber, QUrl link)
{
    try {
        auto called = subscriber->callback(link);
        co_await std::move(called);
    } catch (...) {
        co_return foundation::currentExceptionText();
    }
    co_return std::nullopt;
}

} // namespace

HostDeepLinkListener::HostDeepLinkListener(std::shared_ptr<AppLinksHelper> appLinks)
    : m_appLinks(std::move(appLinks))
    , m_shared(std::make_shared<Shared>())
{
    // One listening serves every subscriber, so a link reaches each of them once.
    m_linkSubscription = m_appLinks->uriLinkStream().listen([shared = m_shared](const QUrl& link) {
        foundation::fireAndForget(handleLink(shared, link), QStringLiteral("deep link"));
    });
}

foundation::DisposeHandler HostDeepLinkListener::subscribe(domain::DeepLinkSubscriber subscriber)
{
    auto entry = std::make_shared<const domain::DeepLinkSubscriber>(std::move(subscriber));
    m_shared->subscribers.push_back(entry);
    std::weak_ptr<Shared> shared = m_shared;
    std::weak_ptr<const domain::DeepLinkSubscriber> weakEntry = entry;
    return foundation::DisposeHandler([shared, weakEntry] {
        const auto owner = shared.lock();
        const auto gone = weakEntry.lock();
        if (owner && gone)
            std::erase(owner->subscribers, gone);
    });
}

QCoro::Task<> HostDeepLinkListener::handleLink(std::shared_ptr<Shared> shared, QUrl link)
{
    // Links are handled one at a time, in arrival order.
    auto locking = shared->lock.lock();
    auto guard = co_await std::move(locking);
    Snapshot subscribers(shared->subscribers.begin(), shared->subscribers.end());
    auto walk = handleFrom(link, std::move(subscribers), 0);
    co_await std::move(walk);
}

// Written as recursion: awaiting inside a loop is not safe with this compiler's coroutines.
QCoro::Task<> HostDeepLinkListener::handleFrom(QUrl link, Snapshot subscribers, size_t index)
{
    if (index >= subscribers.size())
        co_return;
    const auto subscriber = subscribers[index].lock();
    if (subscriber && wants(*subscriber, link)) {
        auto called = callSubscriber(subscriber, link);
        const std::optional<QString> failure = co_await std::move(called);
        if (failure) {
            foundation::log(QStringLiteral("Failed to handle subscriber: ") + *failure);
            co_return;
        }
    }
    auto rest = handleFrom(std::move(link), std::move(subscribers), index + 1);
    co_await std::move(rest);
}

} // namespace infra
