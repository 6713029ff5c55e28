#include "misc/logger.h"

#include <gtest/gtest.h>

#include <QStringList>

using foundation::LogLevel;
using foundation::ZaVorovo;

namespace {

class ZaVorovoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZaVorovo::instance().setSink([this](const QString& line) { written.append(line); });
    }
    void TearDown() override
    {
        ZaVorovo::instance().setSectionActive(QStringLiteral("restApi"), false);
        ZaVorovo::instance().setSink({});
    }

    QStringList written;
};

} // namespace

TEST_F(ZaVorovoTest, MessagesWithoutSectionAreWrittenAtEveryLevelAsTheirTextAlone)
{
    auto& log = ZaVorovo::instance();
    log.logData(QStringLiteral("plain"));
    for (auto level : { LogLevel::verbose, LogLevel::info, LogLevel::warning, LogLevel::exception })
        log.logData(QStringLiteral("level %1").arg(static_cast<int>(level)), level);
    EXPECT_EQ(written,
        QStringList({ QStringLiteral("plain"), QStringLiteral("level 0"), QStringLiteral("level 1"),
            QStringLiteral("level 2"), QStringLiteral("level 3") }));
}

TEST_F(ZaVorovoTest, SectionMessagesFollowTheSwitchOfExactlyThatSection)
{
    auto& log = ZaVorovo::instance();
    const auto section = QStringLiteral("restApi");
    log.logData(QStringLiteral("off"), LogLevel::info, section);
    log.setSectionActive(section, true);
    log.logData(QStringLiteral("on"), LogLevel::info, section);
    log.logData(QStringLiteral("other section"), LogLevel::info, QStringLiteral("restapi"));
    log.setSectionActive(section, false);
    log.logData(QStringLiteral("off again"), LogLevel::info, section);
    EXPECT_EQ(written, QStringList({ QStringLiteral("on") }));
}
