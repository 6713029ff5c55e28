#include "infrastructure/firmware_update/file_server/update_file_server.h"
#include "support/controller/bound_http_client.h"
#include "support/controller/transport_fixture.h"
#include "support/firmware/firmware_package.h"
#include "support/firmware/firmware_printers.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using test::BoundHttpClient;
using test::FirmwarePackage;

quint16 freePort(const QHostAddress& address)
{
    QTcpServer probe;
    probe.listen(address, 0);
    return probe.serverPort();
}

// A package in a folder of its own, served to the controller's address from the server's address.
class UpdateFileServerTest : public ::testing::Test
{
protected:
    UpdateFileServerTest()
        : package(FirmwarePackage::generate("1.16.0-rc4", { 300000, 2047, 100 }))
        , server(std::make_shared<infra::DocumentsFirmwareFilesHelper>(documents.path()))
        , controller(test::TransportFixture::nextProcessLoopbackAddress())
    {
        package.writeInto(documents.filePath("firmware/assets"));
        QStringList names;
        for (const auto& file : package.files)
            names.append(file.first);
        settings = { serverAddress, freePort(serverAddress), controller,
            QStringLiteral("0123456789abcdef0123456789abcdef"), documents.filePath("firmware/assets"),
            names };
    }
    ~UpdateFileServerTest() override { test::runTask(server.stopServerInIsolate()); }

    void start()
    {
        auto onError = [this] { ++errors; };
        const auto outcome = test::runTask(server.startServerInIsolate(settings, onError));
        ASSERT_FALSE(outcome.threw());
    }
    std::optional<BoundHttpClient::Answer> ask(
        const QHostAddress& from, const QByteArray& method, const QByteArray& target) const
    {
        return BoundHttpClient(from).request(serverAddress, settings.port, method, target);
    }
    QByteArray path(const QString& name) const { return ("/" + settings.token + "/" + name).toUtf8(); }
    // Lets the worker's reports arrive.
    static void settle() { test::spinEventLoop(std::chrono::milliseconds(20)); }

    QTemporaryDir documents;
    FirmwarePackage package;
    QHostAddress serverAddress = test::TransportFixture::nextProcessLoopbackAddress();
    infra::UpdateFileServer server;
    QHostAddress controller;
    infra::FileServerSettings settings;
    int errors = 0;
};

TEST_F(UpdateFileServerTest, TheControllerGetsEveryFileOfThePackageAndTheServedKilobytesAreCounted)
{
    start();
    for (const auto& [name, bytes] : package.files) {
        const auto answer = ask(controller, "GET", path(name));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, bytes);
    }
    const auto withQuery
        = ask(controller, "GET", path(package.descriptionName()) + "?name=/../quorvane.raucb.part-aa");
    ASSERT_TRUE(withQuery);
    EXPECT_EQ(withQuery->body, package.files.first().second) << "the query does not change the file served";
    const qint64 served = package.servedKilobytes() + package.files.first().second.size() / 1024;
    EXPECT_TRUE(test::waitUntil([&] { return server.servedKilobytes() >= served; }));
    settle();
    EXPECT_EQ(server.servedKilobytes(), served);
    EXPECT_EQ(errors, 0);
}

struct RefusalCase
{
    const char* name;
    bool fromController;
    QByteArray method;
    QByteArray target;
    int status;
    bool failsTheUpdate;
};

TEST_F(UpdateFileServerTest, RequestsOutsideThePackageOrFromOthersAreRefused)
{
    const QHostAddress stranger = test::TransportFixture::nextProcessLoopbackAddress();
    const QByteArray description = path(package.descriptionName());
    const std::vector<RefusalCase> cases {
        { "another address", false, "GET", description, 403, false },
        { "a name outside the package", true, "GET", path("notes.txt"), 404, true },
        { "a parent folder", true, "GET", path("../firmware/assets/" + package.descriptionName()), 404,
            true },
        { "an encoded parent folder", true, "GET", path("%2e%2e/assets/" + package.descriptionName()), 404,
            true },
        { "an encoded separator", true, "GET", path("x%2f..%2f" + package.descriptionName()), 404, true },
        { "without the token", true, "GET", "/" + package.descriptionName().toUtf8(), 404, true },
        { "a wrong token", true, "GET",
            "/0123456789abcdef0123456789abcdee/" + package.descriptionName().toUtf8(), 404, true },
        { "POST", true, "POST", description, 405, false },
        { "HEAD", true, "HEAD", description, 405, false },
    };
    start();
    for (const RefusalCase& row : cases) {
        SCOPED_TRACE(row.name);
        errors = 0;
        const auto answer = ask(row.fromController ? controller : stranger, row.method, row.target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, row.status);
        EXPECT_TRUE(answer->body.isEmpty());
        if (row.failsTheUpdate) {
            EXPECT_TRUE(test::waitUntil([this] { return errors > 0; }));
        }
        settle();
        EXPECT_EQ(errors, row.failsTheUpdate ? 1 : 0);
    }
    EXPECT_EQ(server.servedKilobytes(), 0);
    const QHostAddress otherLocal = test::TransportFixture::nextProcessLoopbackAddress();
    EXPECT_FALSE(BoundHttpClient(controller).request(otherLocal, settings.port, "GET", description))
        << "nothing listens on another address of the computer";
}

TEST_F(UpdateFileServerTest, AfterTheStopNothingListensAnyMore)
{
    start();
    ASSERT_TRUE(ask(controller, "GET", path(package.descriptionName())));
    EXPECT_FALSE(test::runTask(server.stopServerInIsolate()).threw());
    EXPECT_FALSE(ask(controller, "GET", path(package.descriptionName())));
}

TEST_F(UpdateFileServerTest, AStopWhileStartingEndsTheWorker)
{
    auto starting = server.startServerInIsolate(settings, [] {});
    EXPECT_FALSE(test::runTask(server.stopServerInIsolate()).threw());
    test::runTask(std::move(starting));
    EXPECT_FALSE(ask(controller, "GET", path(package.descriptionName())));
}

// The update's end and its give-up may both stop the server while the worker is still ending.
TEST_F(UpdateFileServerTest, OverlappingStopsBothEndOnceTheWorkerHasEnded)
{
    start();
    auto first = server.stopServerInIsolate();
    auto second = server.stopServerInIsolate();
    EXPECT_TRUE(test::runTask(std::move(first)).finished);
    EXPECT_TRUE(test::runTask(std::move(second)).finished);
    EXPECT_FALSE(ask(controller, "GET", path(package.descriptionName())));
}

TEST_F(UpdateFileServerTest, ATakenPortFailsTheStart)
{
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(serverAddress, settings.port));
    EXPECT_TRUE(test::runTask(server.startServerInIsolate(settings, [] {})).threw());
}

} // namespace
