#pragma once

#include "domain/platform/position_source.h"

#include <QGeoPositionInfoSource>

#include <chrono>
#include <functional>
#include <memory>

namespace infra {

// This computer's position through Qt Positioning: the platform's default source (on Linux the GeoClue
// service) where there is one; none otherwise.
class QtPositionSource : public domain::PositionSource
{
public:
    // Makes a fresh source per request; null when the platform has none.
    using SourceFactory = std::function<std::unique_ptr<QGeoPositionInfoSource>()>;

    explicit QtPositionSource(SourceFactory createSource = defaultSource);

    static std::unique_ptr<QGeoPositionInfoSource> defaultSource();

    std::optional<domain::LocationCoords> lastKnownPosition() override;
    QCoro::Task<std::optional<domain::LocationCoords>> currentPosition() override;

private:
    SourceFactory m_createSource;
};

} // namespace infra
