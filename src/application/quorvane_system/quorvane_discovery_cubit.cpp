#include "application/quorvane_system/quorvane_discovery_cubit.h"

#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"

#include <QHash>
#include <QPointer>

namespace app {
namespace {

using namespace std::chrono_literals;

constexpr auto noResultBound = 60s;

} // namespace

QuorvaneDiscoveryCubit::QuorvaneDiscoveryCubit(std::shared_ptr<domain::QuorvaneDiscoveryAdapter> adapter)
    : Cubit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::Idle {}))
    , m_adapter(std::move(adapter))
{
    m_noResultTimer.setSingleShot(true);
    QObject::connect(&m_noResultTimer, &QTimer::timeout, this,
        [this] { emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::UnsuccessfulSearch {})); });
}

QuorvaneDiscoveryCubit::~QuorvaneDiscoveryCubit() = default;

QCoro::Task<> QuorvaneDiscoveryCubit::discoveryStartRequested()
{
    if (m_discovery == Discovery::running)
        co_return;
    m_discovery = Discovery::running;
    if (!m_statusSubscription) {
        m_statusSubscription = m_adapter->status().listen(
            [this](const domain::DiscoveryStatus& status) { handleStatus(status); });
    }
    QPointer<QuorvaneDiscoveryCubit> self(this);
    auto starting = foundation::attempt(m_adapter->start());
    const auto started = co_await std::move(starting);
    if (!self)
        co_return;
    if (started.error) {
        m_discovery = Discovery::requested;
        emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::Failure {}));
        co_return;
    }
    foundation::TimeSource::setInterval(m_noResultTimer, noResultBound);
    m_noResultTimer.start();
}

void QuorvaneDiscoveryCubit::stopDiscovery()
{
    m_noResultTimer.stop();
    foundation::fireAndForget(m_adapter->stop(), QStringLiteral("discovery stop"));
    m_discovery = Discovery::requested;
}

void QuorvaneDiscoveryCubit::close()
{
    m_noResultTimer.stop();
    if (!isClosed())
        foundation::fireAndForget(m_adapter->stop(), QStringLiteral("discovery stop"));
    m_statusSubscription.reset();
    Cubit::close();
}

void QuorvaneDiscoveryCubit::handleStatus(domain::DiscoveryStatus status)
{
    switch (status) {
    case domain::DiscoveryStatus::idle:
        emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::Idle {}));
        return;
    case domain::DiscoveryStatus::searchStarted:
        emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::Searching {}));
        return;
    case domain::DiscoveryStatus::listChanged: {
        QList<domain::QuorvaneAdvertisement> found = foundQuorvanes();
        if (!found.isEmpty())
            m_noResultTimer.stop();
        emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::Searching { std::move(found) }));
        return;
    }
    case domain::DiscoveryStatus::noResult:
        emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::UnsuccessfulSearch {}));
        return;
    case domain::DiscoveryStatus::failed:
        emit(QuorvaneDiscoveryState(QuorvaneDiscoveryState::Failure {}));
        return;
    }
}

// One entry per serial number: at the place of its first advertisement, with the data of its last one.
QList<domain::QuorvaneAdvertisement> QuorvaneDiscoveryCubit::foundQuorvanes() const
{
    QList<domain::QuorvaneAdvertisement> found;
    QHash<QString, qsizetype> placeOfSerial;
    for (const domain::QuorvaneAdvertisement& advertisement : m_adapter->discoveredQuorvanes()) {
        const auto place = placeOfSerial.constFind(advertisement.serialNumber());
        if (place == placeOfSerial.constEnd()) {
            placeOfSerial.insert(advertisement.serialNumber(), found.size());
            found.append(advertisement);
        } else {
            found[*place] = advertisement;
        }
    }
    return found;
}

} // namespace app
