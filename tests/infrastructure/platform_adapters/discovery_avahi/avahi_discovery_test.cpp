#include "infrastructure/platform_adapters/discovery/avahi_browse.h"
#include "infrastructure/platform_adapters/discovery/nsd_discovery_adapter.h"
#include "support/run_task.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>

using domain::DiscoveryStatus;
using namespace std::chrono_literals;

namespace {

// A service announced by avahi-publish for as long as the object lives.
class Publication
{
public:
    Publication(const QString& name, const QStringList& txt)
    {
        m_process.start(QStringLiteral("avahi-publish"),
            QStringList { QStringLiteral("-s"), name, QStringLiteral("_http._tcp"), QStringLiteral("8443") }
                + txt);
        m_process.waitForStarted();
    }
    ~Publication() { end(); }

    void end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// The Avahi browse, noting the name of every service it hands to the adapter: a service that must not be
// listed is checked once the adapter has had it.
class WatchedBrowse : public infra::MdnsBrowse
{
public:
    explicit WatchedBrowse(std::shared_ptr<QStringList> handedOver)
        : m_handedOver(std::move(handedOver))
    {
    }

    void start(const QString& serviceType, Listener listener) override
    {
        m_browse.start(serviceType,
            [handedOver = m_handedOver, listener](const infra::MdnsService& service, bool found) {
                listener(service, found);
                if (found && service.name)
                    handedOver->append(*service.name);
            });
    }
    QCoro::Task<> stop() override { return m_browse.stop(); }

private:
    infra::AvahiBrowse m_browse;
    std::shared_ptr<QStringList> m_handedOver;
};

class AvahiDiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QUORVANE_AVAHI_NAMESPACE"))
            GTEST_SKIP() << "needs root: run by run_in_namespace.sh inside a private network namespace";
        m_subscription = adapter.status().listen([this](const DiscoveryStatus& s) { statuses.push_back(s); });
    }

    // Runs the loop until `done` holds or the time is up.
    template <typename Condition> bool waitFor(Condition done, std::chrono::milliseconds limit = 15s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end)
            test::spinEventLoop(20ms);
        return done();
    }

    std::shared_ptr<QStringList> handedOver = std::make_shared<QStringList>();
    infra::NsdDiscoveryAdapter adapter { [this] { return std::make_unique<WatchedBrowse>(handedOver); } };
    std::vector<DiscoveryStatus> statuses;

private:
    foundation::StreamSubscription m_subscription;
};

TEST_F(AvahiDiscoveryTest, ListsPublishedControllersIgnoresOtherServicesAndDropsEndedOnes)
{
    Publication printer(QStringLiteral("printer"), { QStringLiteral("serialnumber=P-1") });
    Publication controller(QStringLiteral("quorvaneapp[001122AABBCCDDEEFF]"),
        { QStringLiteral("serialnumber=00:11:22:aa:bb:cc:dd:ee:ff"), QStringLiteral("id=ID-7"),
            QStringLiteral("mode=Master"), QStringLiteral("CONFIG_STEP=config_finished") });
    ASSERT_FALSE(test::runTask(adapter.start()).threw());

    ASSERT_TRUE(waitFor([this] { return !adapter.discoveredQuorvanes().isEmpty(); }));
    ASSERT_TRUE(waitFor([this] { return handedOver->contains(QStringLiteral("printer")); }));
    // The adapter publishes what the browse handed it in the loop's next turn.
    test::spinEventLoop();
    ASSERT_EQ(adapter.discoveredQuorvanes().size(), 1);
    const auto& found = adapter.discoveredQuorvanes().first();
    EXPECT_EQ(found.ip(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(found.serialNumber(), QStringLiteral("00:11:22:aa:bb:cc:dd:ee:ff"));
    EXPECT_EQ(found.product(), QStringLiteral("Quorvane Apex"));
    EXPECT_EQ(found.id(), QStringLiteral("ID-7"));
    EXPECT_EQ(found.hostname(), QStringLiteral("quorvane 001122AABBCCDDEEFF"));
    EXPECT_EQ(found.mode(), domain::Mode::master);
    EXPECT_EQ(found.configStep(), domain::ConfigStep::configFinished);
    EXPECT_EQ(statuses,
        (std::vector {
            DiscoveryStatus::idle, DiscoveryStatus::searchStarted, DiscoveryStatus::listChanged }));

    controller.end();
    ASSERT_TRUE(waitFor([this] { return adapter.discoveredQuorvanes().isEmpty(); }));
    test::spinEventLoop();
    EXPECT_EQ(statuses.back(), DiscoveryStatus::listChanged);
    EXPECT_EQ(statuses.size(), 4u);

    ASSERT_FALSE(test::runTask(adapter.stop()).threw());
}

} // namespace
