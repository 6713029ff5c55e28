#include "infrastructure/ombrix_solo/oauth2_rest_caller.h"
#include "support/cloud/cloud_account.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using test::cloud::CloudAccount;
using test::cloud::CloudServer;

// What a streamed download reported.
struct Outcome
{
    bool done = false;
    int errors = 0;
    int lastPercent = -1;

    bool over() const { return done || errors > 0; }
};

// The cloud client's streamed GET against the portal's server, which answers a file as scripted.
class CloudTransferTest : public ::testing::Test
{
protected:
    CloudTransferTest() { caller->createClientWithExchangedToken(QStringLiteral("exchanged-token")); }

    void serve(CloudServer::Reply reply)
    {
        account.portal.server().route(
            "GET", QStringLiteral("/files/archive"), [reply](const CloudServer::Request&) { return reply; });
    }
    // Starts the download and waits, far shorter than the transfer's own time-out, for its end.
    std::shared_ptr<Outcome> download()
    {
        auto outcome = std::make_shared<Outcome>();
        const infra::DownloadCallbacks callbacks {
            .onDone = [outcome] { outcome->done = true; },
            .onProgress = [outcome](int percent) { outcome->lastPercent = percent; },
            .onError = [outcome](std::exception_ptr) { ++outcome->errors; },
        };
        EXPECT_FALSE(test::runTask(
            caller->downloadFromEndPoint(
                account.settings.portalBaseAddress + QStringLiteral("/files/archive"), target, callbacks))
                         .threw());
        EXPECT_TRUE(test::waitUntil([outcome] { return outcome->over(); }, std::chrono::seconds(10)));
        // Nothing more arrives after the end.
        test::spinEventLoop(std::chrono::milliseconds(100));
        return outcome;
    }

    CloudAccount account;
    std::shared_ptr<infra::OAuth2RestCaller> caller = account.newCaller();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("staging/firmware.zip"));
    const QByteArray body = QByteArray(256 * 1024, 'q') + QByteArrayLiteral("end");
};

TEST_F(CloudTransferTest, ABodyCutBeforeItsAnnouncedLengthFailsAndLeavesNoFile)
{
    struct Case
    {
        const char* scenario;
        std::optional<qsizetype> sentBytes;
        bool announcesLength;
        bool done;
    };
    const Case cases[] = {
        { "the whole body", std::nullopt, true, true },
        { "cut halfway", body.size() / 2, true, false },
        { "cut one byte short", body.size() - 1, true, false },
        { "cut right after the head", 0, true, false },
        { "no length announced: the close ends the body", std::nullopt, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        CloudServer::Reply reply = CloudServer::Reply::with(200, body, QByteArrayLiteral("application/zip"));
        reply.sentBytes = c.sentBytes;
        reply.announcesLength = c.announcesLength;
        serve(reply);

        const std::shared_ptr<Outcome> outcome = download();

        EXPECT_EQ(outcome->done, c.done);
        EXPECT_EQ(outcome->errors, c.done ? 0 : 1);
        EXPECT_EQ(QFile::exists(target), c.done);
        if (c.done) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), body);
        }
        QFile::remove(target);
    }
}

} // namespace
