#include "infrastructure/platform_adapters/discovery/nsd_discovery_adapter.h"

#include "foundation/async/post_call.h"
#include "infrastructure/platform_adapters/discovery/quorvane_service_parser.h"

namespace infra {
namespace {

const QString serviceType = QStringLiteral("_http._tcp");
const QString controllerMark = QStringLiteral("quorvaneapp");

QString withoutSeparators(QString serialNumber)
{
    return serialNumber.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
}

} // namespace

NsdDiscoveryAdapter::NsdDiscoveryAdapter(MdnsBrowse::Factory browseFactory)
    : m_browseFactory(std::move(browseFactory))
    , m_status(foundation::StreamMode::singleSubscription)
{
    m_status.add(domain::DiscoveryStatus::idle);
}

QCoro::Task<> NsdDiscoveryAdapter::start()
{
    return underLock(&NsdDiscoveryAdapter::startLocked);
}

QCoro::Task<> NsdDiscoveryAdapter::startLocked()
{
    m_discoveredQuorvanes.clear();
    // A start while searching browses anew; the earlier browse must not keep reporting.
    auto stopped = stopBrowse();
    co_await std::move(stopped);
    auto browse = m_browseFactory();
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    browse->start(serviceType, [this, alive](const MdnsService& service, bool found) {
        if (alive.alive())
            onServiceFound(service, found);
    });
    m_browse = std::move(browse);
    m_status.add(domain::DiscoveryStatus::searchStarted);
}

QCoro::Task<> NsdDiscoveryAdapter::stop()
{
    return underLock(&NsdDiscoveryAdapter::stopLocked);
}

QCoro::Task<> NsdDiscoveryAdapter::underLock(QCoro::Task<> (NsdDiscoveryAdapter::*step)())
{
    auto guard = co_await m_lock.lock();
    auto running = (this->*step)();
    co_await std::move(running);
}

QCoro::Task<> NsdDiscoveryAdapter::stopLocked()
{
    try {
        auto stopped = stopBrowse();
        co_await std::move(stopped);
    } catch (...) {
        // The platform's complaints about stopping (also a browse that never ran) do not matter here.
    }
    m_status.add(domain::DiscoveryStatus::idle);
}

QCoro::Task<> NsdDiscoveryAdapter::stopBrowse()
{
    if (!m_browse)
        co_return;
    std::shared_ptr<MdnsBrowse> browse = std::move(m_browse);
    auto stopped = browse->stop();
    co_await std::move(stopped);
    // Disposed in a later step: the platform may still be inside one of its callbacks.
    foundation::postCall([browse] {});
}

foundation::Stream<domain::DiscoveryStatus> NsdDiscoveryAdapter::status() const
{
    return m_status.stream();
}

const QList<domain::QuorvaneAdvertisement>& NsdDiscoveryAdapter::discoveredQuorvanes() const
{
    return m_discoveredQuorvanes;
}

void NsdDiscoveryAdapter::onServiceFound(const MdnsService& service, bool found)
{
    if (found)
        handleServiceFound(service);
    else
        removeDiscoveredServices(service);
}

void NsdDiscoveryAdapter::removeDiscoveredServices(const MdnsService& service)
{
    const QString serial = withoutSeparators(
        service.name.value_or(QString()).remove(controllerMark + QLatin1Char('[')).remove(QLatin1Char(']')));
    m_discoveredQuorvanes.removeIf([&serial](const domain::QuorvaneAdvertisement& advertisement) {
        return withoutSeparators(advertisement.serialNumber()).compare(serial, Qt::CaseInsensitive) == 0;
    });
    m_status.add(domain::DiscoveryStatus::listChanged);
}

void NsdDiscoveryAdapter::handleServiceFound(const MdnsService& service)
{
    if (!service.name || !service.name->contains(controllerMark))
        return;
    const domain::QuorvaneAdvertisement advertisement = QuorvaneServiceParser(service).getQuorvaneService();
    if (m_discoveredQuorvanes.contains(advertisement))
        return;
    m_discoveredQuorvanes.append(advertisement);
    m_status.add(domain::DiscoveryStatus::listChanged);
}

} // namespace infra
