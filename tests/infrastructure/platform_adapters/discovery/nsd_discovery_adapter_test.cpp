#include "infrastructure/platform_adapters/discovery/nsd_discovery_adapter.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

using domain::DiscoveryStatus;
using infra::MdnsBrowse;
using infra::MdnsService;
using infra::NsdDiscoveryAdapter;

namespace {

// Stands in for the platform browse; the test reports found and lost services through it.
struct FakeBrowses
{
    struct Browse : MdnsBrowse
    {
        explicit Browse(FakeBrowses& owner)
            : owner(owner)
        {
        }
        void start(const QString& serviceType, Listener listener) override
        {
            if (owner.failStart)
                throw std::runtime_error("no daemon");
            owner.types.append(serviceType);
            owner.listener = std::move(listener);
        }
        QCoro::Task<> stop() override
        {
            ++owner.stops;
            owner.listener = {};
            co_return;
        }
        FakeBrowses& owner;
    };

    MdnsBrowse::Factory factory()
    {
        return [this] { return std::make_unique<Browse>(*this); };
    }

    MdnsBrowse::Listener listener;
    QStringList types;
    int stops = 0;
    bool failStart = false;
};

MdnsService controller(const QString& name, const QByteArray& serial, const QByteArray& step = "config")
{
    return MdnsService { name, QStringLiteral("c.local"), { QHostAddress(QStringLiteral("127.0.0.1")) },
        QList<MdnsService::TxtEntry> { { "serialnumber", serial }, { "CONFIG_STEP", step } } };
}

MdnsService lost(const QString& name)
{
    return MdnsService { name, {}, {}, std::nullopt };
}

class DiscoveryAdapterTest : public ::testing::Test
{
protected:
    DiscoveryAdapterTest()
    {
        m_subscription = adapter.status().listen([this](const DiscoveryStatus& s) { statuses.push_back(s); });
    }

    // The statuses published since the last call.
    std::vector<DiscoveryStatus> published()
    {
        test::spinEventLoop();
        return std::exchange(statuses, {});
    }

    QStringList serials() const
    {
        QStringList result;
        for (const auto& advertisement : adapter.discoveredQuorvanes())
            result.append(advertisement.serialNumber());
        return result;
    }

    void start()
    {
        const auto outcome = test::runTask(adapter.start());
        ASSERT_FALSE(outcome.threw());
    }

    FakeBrowses browses;
    NsdDiscoveryAdapter adapter { browses.factory() };
    std::vector<DiscoveryStatus> statuses;

private:
    foundation::StreamSubscription m_subscription;
};

TEST_F(DiscoveryAdapterTest, StatusGivesIdleFirstAndStopBeforeStartRaisesNothing)
{
    EXPECT_EQ(published(), std::vector { DiscoveryStatus::idle });
    EXPECT_FALSE(test::runTask(adapter.stop()).threw());
    EXPECT_EQ(published(), std::vector { DiscoveryStatus::idle });
}

TEST_F(DiscoveryAdapterTest, BrowsesHttpServicesAndKeepsOnlyControllers)
{
    start();
    EXPECT_EQ(browses.types, QStringList { QStringLiteral("_http._tcp") });
    EXPECT_EQ(published(), (std::vector { DiscoveryStatus::idle, DiscoveryStatus::searchStarted }));

    browses.listener(controller(QStringLiteral("printer"), "P1"), true);
    browses.listener(MdnsService {}, true);
    EXPECT_TRUE(published().empty());

    browses.listener(controller(QStringLiteral("quorvaneapp[001122AABBCC]"), "00:11:22:aa:bb:cc"), true);
    browses.listener(controller(QStringLiteral("quorvaneapp[001122AABBCC]"), "00:11:22:aa:bb:cc"), true);
    EXPECT_EQ(published(), std::vector { DiscoveryStatus::listChanged });
    EXPECT_EQ(serials(), QStringList { QStringLiteral("00:11:22:aa:bb:cc") });

    // Changed data make a second entry; the state holder keeps one per serial number.
    browses.listener(
        controller(QStringLiteral("quorvaneapp[001122AABBCC]"), "00:11:22:aa:bb:cc", "config_finished"),
        true);
    EXPECT_EQ(published(), std::vector { DiscoveryStatus::listChanged });
    EXPECT_EQ(adapter.discoveredQuorvanes().size(), 2);
}

TEST_F(DiscoveryAdapterTest, LostServiceRemovesItsSerialNumberWhateverTheSeparators)
{
    start();
    browses.listener(controller(QStringLiteral("quorvaneapp[001122AABBCC]"), "00:11:22:aa:bb:cc"), true);
    browses.listener(controller(QStringLiteral("quorvaneapp[DDEEFF001122]"), "DD-EE-FF-00-11-22"), true);
    browses.listener(controller(QStringLiteral("quorvaneapp[X1]"), "X1"), true);
    published();

    struct Row
    {
        QString lostName;
        QStringList left;
    };
    const std::vector<Row> rows {
        { QStringLiteral("quorvaneapp[nothing-here]"), { "00:11:22:aa:bb:cc", "DD-EE-FF-00-11-22", "X1" } },
        { QStringLiteral("quorvaneapp[00-11-22-AA-BB-CC]"), { "DD-EE-FF-00-11-22", "X1" } },
        { QStringLiteral("quorvaneapp[ddeeff001122]"), { "X1" } },
        { QStringLiteral("x1"), {} },
    };
    for (const auto& row : rows) {
        browses.listener(lost(row.lostName), false);
        EXPECT_EQ(serials(), row.left) << qPrintable(row.lostName);
        EXPECT_EQ(published(), std::vector { DiscoveryStatus::listChanged }) << qPrintable(row.lostName);
    }
}

TEST_F(DiscoveryAdapterTest, ListSurvivesStopAndTheNextStartClearsIt)
{
    start();
    browses.listener(controller(QStringLiteral("quorvaneapp[1]"), "1"), true);
    ASSERT_FALSE(test::runTask(adapter.stop()).threw());
    EXPECT_EQ(serials(), QStringList { QStringLiteral("1") });
    EXPECT_EQ(browses.stops, 1);

    start();
    EXPECT_TRUE(serials().isEmpty());
    EXPECT_EQ(published(),
        (std::vector { DiscoveryStatus::idle, DiscoveryStatus::searchStarted, DiscoveryStatus::listChanged,
            DiscoveryStatus::idle, DiscoveryStatus::searchStarted }));
}

TEST_F(DiscoveryAdapterTest, RestartWhileSearchingStopsTheEarlierBrowse)
{
    start();
    start();
    EXPECT_EQ(browses.stops, 1);
    EXPECT_EQ(browses.types.size(), 2);
}

TEST_F(DiscoveryAdapterTest, FailedBrowseStartReachesTheCallerWithoutSearchStarted)
{
    start();
    browses.listener(controller(QStringLiteral("quorvaneapp[1]"), "1"), true);
    published();
    browses.failStart = true;
    const auto outcome = test::runTask(adapter.start());
    EXPECT_THROW(outcome.rethrow(), std::runtime_error);
    EXPECT_TRUE(serials().isEmpty());
    EXPECT_TRUE(published().empty());
}

} // namespace
