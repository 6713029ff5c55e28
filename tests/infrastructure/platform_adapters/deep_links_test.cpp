#include "infrastructure/platform_adapters/app_links_helper.h"
#include "infrastructure/platform_adapters/host_deep_link_listener.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using infra::AppLinksHelper;

namespace {

using namespace std::chrono_literals;

const QString scheme = QStringLiteral("quorvane");

class DeepLinkTest : public ::testing::Test
{
protected:
    QString serverName() const { return m_folder.filePath(QStringLiteral("links")); }

    // A subscriber that records each link it receives under its own tag, failing when told to.
    domain::DeepLinkSubscriber recorder(const QString& uri, const QString& tag, bool fails = false)
    {
        return { QUrl(uri), [this, tag, fails](QUrl link) -> QCoro::Task<> {
                    received.append(tag + QStringLiteral(" ") + link.toString());
                    if (fails)
                        throw std::runtime_error("subscriber broke");
                    co_return;
                } };
    }

    // A subscriber for the link that ends each hand-over below: once it arrived, every link sent before it
    // in the same hand-over has gone through the socket and the listener's posted steps.
    domain::DeepLinkSubscriber sentinelRecorder() { return recorder(sentinel, QStringLiteral("sentinel")); }

    // Waits (bounded) until `arrived` holds the sentinel; returns what arrived before it.
    static QStringList before(const QStringList& arrived)
    {
        const auto end = std::chrono::steady_clock::now() + 10s;
        const auto sentinelAt = [&arrived] {
            return std::find_if(arrived.cbegin(), arrived.cend(),
                [](const QString& entry) { return entry.endsWith(sentinel); });
        };
        while (sentinelAt() == arrived.cend() && std::chrono::steady_clock::now() < end)
            test::spinEventLoop(5ms);
        EXPECT_NE(sentinelAt(), arrived.cend()) << "the sentinel link never arrived";
        return QStringList(arrived.cbegin(), sentinelAt());
    }

    static inline const QString sentinel = QStringLiteral("quorvane://app/sentinel");

    QStringList received;

private:
    QTemporaryDir m_folder;
};

TEST_F(DeepLinkTest, SecondStartHandsItsLinkToTheRunningInstanceExactlyOnce)
{
    auto running = std::make_shared<AppLinksHelper>(scheme, serverName());
    ASSERT_EQ(running->claim({ QStringLiteral("/usr/bin/quorvane") }), AppLinksHelper::Role::primary);
    infra::HostDeepLinkListener listener(running);
    const auto first = listener.subscribe(recorder(QStringLiteral("quorvane://app/authorized"), "cloud"));
    const auto second = listener.subscribe(recorder(QStringLiteral("quorvane://app/authorized"), "again"));
    const auto last = listener.subscribe(sentinelRecorder());

    AppLinksHelper secondStart(scheme, serverName());
    EXPECT_EQ(secondStart.claim({ QStringLiteral("/usr/bin/quorvane"), QStringLiteral("--x"),
                  QStringLiteral("quorvane://app/authorized?code=abc"), sentinel }),
        AppLinksHelper::Role::handedOver);
    EXPECT_EQ(before(received),
        (QStringList {
            "cloud quorvane://app/authorized?code=abc", "again quorvane://app/authorized?code=abc" }));
}

TEST_F(DeepLinkTest, RunningInstanceAcceptsOnlyLinksOfItsScheme)
{
    AppLinksHelper running(scheme, serverName());
    running.claim({});
    QStringList links;
    const auto subscription
        = running.uriLinkStream().listen([&links](const QUrl& url) { links.append(url.toString()); });
    AppLinksHelper(scheme, serverName())
        .claim({ QStringLiteral("https://evil.example/app/authorized"), QStringLiteral("file:///etc/passwd"),
            QStringLiteral("QUORVANE://app/x"), sentinel });
    EXPECT_EQ(before(links), QStringList { "quorvane://app/x" });
}

TEST_F(DeepLinkTest, EveryLaterStartIsAnnouncedWithOrWithoutLinks)
{
    AppLinksHelper running(scheme, serverName());
    running.claim({});
    const QSignalSpy starts(&running, &AppLinksHelper::anotherStart);
    QStringList links;
    const auto subscription
        = running.uriLinkStream().listen([&links](const QUrl& url) { links.append(url.toString()); });
    EXPECT_EQ(AppLinksHelper(scheme, serverName()).claim({ QStringLiteral("/usr/bin/quorvane") }),
        AppLinksHelper::Role::handedOver);
    AppLinksHelper(scheme, serverName()).claim({ sentinel });
    EXPECT_EQ(before(links), QStringList());
    EXPECT_EQ(starts.count(), 2);
}

TEST_F(DeepLinkTest, StaleSocketOfACrashedInstanceIsTakenOver)
{
    {
        AppLinksHelper crashed(scheme, serverName());
        crashed.claim({});
    }
    QFile stale(serverName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    AppLinksHelper next(scheme, serverName());
    EXPECT_EQ(next.claim({}), AppLinksHelper::Role::primary);
    EXPECT_EQ(AppLinksHelper(scheme, serverName()).claim({}), AppLinksHelper::Role::handedOver);
}

TEST_F(DeepLinkTest, MatchesSchemeHostAndPathIgnoringCaseAndPassesTheWholeLink)
{
    auto helper = std::make_shared<AppLinksHelper>(scheme, serverName());
    helper->claim({});
    infra::HostDeepLinkListener listener(helper);
    const auto cloud = listener.subscribe(recorder(QStringLiteral("quorvane://app/authorized"), "cloud"));
    const auto other = listener.subscribe(recorder(QStringLiteral("quorvane://app/other"), "other"));
    const auto last = listener.subscribe(sentinelRecorder());

    const QStringList links { "QUORVANE://APP/Authorized?code=1#f", "quorvane://app/authorized/extra?code=2",
        "quorvane://elsewhere/authorized?code=3", "quorvane://app/other", sentinel };
    AppLinksHelper(scheme, serverName()).claim(links);
    EXPECT_EQ(before(received),
        (QStringList { "cloud quorvane://app/Authorized?code=1#f", "other quorvane://app/other" }));
}

TEST_F(DeepLinkTest, FailingSubscriberStopsThatLinkOnlyAndDisposedSubscribersGetNothing)
{
    auto helper = std::make_shared<AppLinksHelper>(scheme, serverName());
    helper->claim({});
    infra::HostDeepLinkListener listener(helper);
    const QString uri = QStringLiteral("quorvane://app/authorized");
    const auto failing = listener.subscribe(recorder(uri, "failing", true));
    const auto after = listener.subscribe(recorder(uri, "after"));
    const auto disposed = listener.subscribe(recorder(uri, "disposed"));
    const auto last = listener.subscribe(sentinelRecorder());
    disposed();

    test::LogCapture log;
    AppLinksHelper(scheme, serverName()).claim({ uri + QStringLiteral("?n=1"), sentinel });
    EXPECT_EQ(before(received), QStringList { "failing quorvane://app/authorized?n=1" });
    EXPECT_EQ(log.lines.filter(QStringLiteral("Failed")),
        QStringList { "Failed to handle subscriber: subscriber broke" });

    failing();
    received.clear();
    AppLinksHelper(scheme, serverName()).claim({ uri + QStringLiteral("?n=2"), sentinel });
    EXPECT_EQ(before(received), QStringList { "after quorvane://app/authorized?n=2" });
}

} // namespace
