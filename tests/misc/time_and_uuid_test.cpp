#include "misc/time.h"
#include "misc/uuid_service.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <uuid/uuid.h>

#include <ctime>
#include <set>
#include <thread>
#include <vector>

using foundation::Time;
using foundation::UuidService;

TEST(TimeTest, OrdersByHourThenMinute)
{
    EXPECT_TRUE(Time(8, 30) <= Time(8, 30));
    EXPECT_TRUE(Time(8, 30) >= Time(8, 30));
    EXPECT_EQ(Time(8, 30).compareTo(Time(8, 30)), 0);
    EXPECT_LT(Time(8, 30).compareTo(Time(9, 0)), 0);
    EXPECT_GT(Time(9, 0).compareTo(Time(8, 59)), 0);
    EXPECT_TRUE(Time(8, 59) <= Time(9, 0));
    EXPECT_FALSE(Time(9, 0) <= Time(8, 59));
    EXPECT_NE(Time(8, 30), Time(8, 31));
}

TEST(TimeTest, TextsPadTheTimeStringAndNameTheFields)
{
    EXPECT_EQ(Time(9, 5).timeString(), QStringLiteral("09:05"));
    EXPECT_EQ(Time(0, 0).timeString(), QStringLiteral("00:00"));
    EXPECT_EQ(Time(23, 59).timeString(), QStringLiteral("23:59"));
    EXPECT_EQ(Time(9, 5).toString(), QStringLiteral("Time(hour: 9, minute: 5)"));
}

TEST(TimeTest, FromDateTimeTakesTheClockOfTheDateTimesOwnZone)
{
    const QDateTime utc(QDate(2024, 6, 1), QTime(22, 15), Qt::UTC);
    EXPECT_EQ(Time::fromDateTime(utc), Time(22, 15));
    EXPECT_EQ(Time::fromDateTime(utc.toOffsetFromUtc(2 * 3600)), Time(0, 15));
}

TEST(UuidServiceTest, IdsAreNewTimeBasedUuidsInLowerCaseTextForm)
{
    const UuidService service;
    const QRegularExpression version1(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    std::set<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const auto id = service.getId();
        EXPECT_TRUE(version1.match(id).hasMatch()) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);

    const auto shortId = service.getShortId();
    EXPECT_EQ(shortId.size(), 8);
    EXPECT_FALSE(shortId.contains(QLatin1Char('-')));
}

// The text must carry the id's fields in their places: read back by libuuid, the id's time is now.
TEST(UuidServiceTest, TextFormReadsBackAsTheTimeOfDrawing)
{
    const UuidService service;
    const std::time_t before = std::time(nullptr);
    const QString id = service.getId();
    const std::time_t after = std::time(nullptr);
    uuid_t parsed;
    ASSERT_EQ(uuid_parse(id.toLatin1().constData(), parsed), 0) << id;
    EXPECT_EQ(uuid_type(parsed), UUID_TYPE_DCE_TIME);
    const std::time_t drawn = uuid_time(parsed, nullptr);
    EXPECT_GE(drawn, before) << id;
    EXPECT_LE(drawn, after) << id;
}

TEST(UuidServiceTest, IdsDrawnFasterThanTheClockTicksStayUnique)
{
    // Many more ids than the clock has steps meanwhile, from several threads at once: each is still new.
    const UuidService service;
    std::vector<std::vector<QString>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& ids : drawn) {
        threads.emplace_back([&service, &ids] {
            for (int i = 0; i < 50000; ++i)
                ids.push_back(service.getId());
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<QString> seen;
    for (const auto& ids : drawn)
        seen.insert(ids.begin(), ids.end());
    EXPECT_EQ(seen.size(), 200000u);
}

TEST(UuidServiceTest, ShortIdIsTheFirstGroupOfANewId)
{
    int calls = 0;
    const UuidService service(
        [&calls] { return QStringLiteral("0000000%1-aaaa-1bbb-8ccc-dddddddddddd").arg(++calls); });
    EXPECT_EQ(service.getId(), QStringLiteral("00000001-aaaa-1bbb-8ccc-dddddddddddd"));
    EXPECT_EQ(service.getShortId(), QStringLiteral("00000002"));
}
