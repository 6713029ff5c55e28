#include "infrastructure/platform_adapters/position/qt_position_source.h"

#include "foundation/async/time_source.h"

#include <QCoroSignal>

namespace infra {
namespace {

// How long the source may look for a position, and how much longer we wait for its answer.
constexpr std::chrono::milliseconds requestBound(15000);
constexpr std::chrono::milliseconds answerMargin(2000);

std::optional<domain::LocationCoords> coordsOf(const QGeoPositionInfo& info)
{
    if (!info.isValid() || !info.coordinate().isValid())
        return std::nullopt;
    return domain::LocationCoords(info.coordinate().latitude(), info.coordinate().longitude());
}

// A rough position is enough for sunrise and sunset.
QCoro::Task<std::optional<domain::LocationCoords>> requestPosition(
    std::shared_ptr<QGeoPositionInfoSource> source)
{
    if (!source)
        co_return std::nullopt;
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    const auto request = foundation::TimeSource::scaled(requestBound);
    auto answering = qCoro(source.get(), &QGeoPositionInfoSource::positionUpdated,
        request + foundation::TimeSource::scaled(answerMargin));
    source->requestUpdate(int(request.count()));
    const std::optional<QGeoPositionInfo> answer = co_await std::move(answering);
    co_return answer ? coordsOf(*answer) : std::nullopt;
}

} // namespace

QtPositionSource::QtPositionSource(SourceFactory createSource)
    : m_createSource(std::move(createSource))
{
}

std::unique_ptr<QGeoPositionInfoSource> QtPositionSource::defaultSource()
{
    return std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr));
}

std::optional<domain::LocationCoords> QtPositionSource::lastKnownPosition()
{
    const std::unique_ptr<QGeoPositionInfoSource> source = m_createSource();
    return source ? coordsOf(source->lastKnownPosition()) : std::nullopt;
}

QCoro::Task<std::optional<domain::LocationCoords>> QtPositionSource::currentPosition()
{
    return requestPosition(m_createSource());
}

} // namespace infra
