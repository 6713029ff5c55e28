#include "infrastructure/platform_adapters/position/qt_position_source.h"

#include "support/run_task.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A receiver's log as the platform's NMEA source replays it: 48°07.038' N, 11°31.000' E.
constexpr const char* receiverLog = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
                                    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n"
                                    "$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*4D\n"
                                    "$GPRMC,123520,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*60\n";

TEST(QtPositionSource, TheCurrentPositionComesFromThePlatformsSource)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("receiver.nmea"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(receiverLog);
    file.close();
    infra::QtPositionSource source([log] {
        return std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createSource(
            QStringLiteral("nmea"), { { QStringLiteral("nmea.source"), log } }, nullptr));
    });

    const std::optional<domain::LocationCoords> position = test::valueOf(source.currentPosition());

    ASSERT_TRUE(position.has_value());
    EXPECT_NEAR(position->latitude(), 48.1173, 1e-4);
    EXPECT_NEAR(position->longitude(), 11.516667, 1e-4);
}

TEST(QtPositionSource, WithoutASourceThereIsNoPosition)
{
    infra::QtPositionSource source([] { return std::unique_ptr<QGeoPositionInfoSource>(); });

    EXPECT_EQ(source.lastKnownPosition(), std::nullopt);
    EXPECT_EQ(test::valueOf(source.currentPosition()), std::nullopt);
}

} // namespace
