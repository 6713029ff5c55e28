#include "support/controller/transport_fixture.h"

#include "foundation/async/time_source.h"
#include "infrastructure/quorvane_connection/untrusted_certificate_error.h"
#include "infrastructure/rest_api/rest_caller/transport_errors.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace {

using domain::CommunicationError;
using infra::OmResponse;
using infra::RequestType;
using namespace std::chrono_literals;

class RestCallerTest : public test::TransportFixture
{
};

TEST_F(RestCallerTest, SignedGetReachesTheControllerAndItsAnswerComesBack)
{
    logIn();
    controller->resources().set(QStringLiteral("rest/system"), { { "hostname", "quorvane-1" } });

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(*outcome.value, (OmResponse { QStringLiteral("{\"hostname\":\"quorvane-1\"}"), 200 }));
    ASSERT_EQ(controller->requests().size(), 1);
    const test::SimulatedRequest& seen = controller->requests().front();
    EXPECT_TRUE(seen.signatureValid);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^rest/system\\?username=administrator&hmac=[0-9a-f]{40}$"))
                    .match(seen.target)
                    .hasMatch())
        << seen.target;
    EXPECT_EQ(seen.headers.value("content-length"), "0");
    EXPECT_EQ(seen.headers.value("content-type"), "application/json; charset=utf-8");
}

TEST_F(RestCallerTest, WrongPasswordIsRefusedByTheController)
{
    logIn(QStringLiteral("not-the-password"));

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(outcome.value->statusCode, 401);
    ASSERT_EQ(controller->requests().size(), 1);
    EXPECT_FALSE(controller->requests().front().signatureValid);
}

TEST_F(RestCallerTest, NothingIsSentBeforeConnectionParametersWereGiven)
{
    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    EXPECT_THROW(outcome.rethrow(), infra::NotConnectedError);
    EXPECT_EQ(controller->connectionCount(), 0);
}

TEST_F(RestCallerTest, PathThatTheUrlParserWouldChangeIsRefusedBeforeAnyTry)
{
    logIn();

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/devices/a b")));

    EXPECT_THROW(outcome.rethrow(), infra::InvalidUriError);
    EXPECT_EQ(controller->connectionCount(), 0);
}

TEST_F(RestCallerTest, WritesWithMacFilterKeepTheMonitorSilentUntilSomeoneElseChangesTheController)
{
    logIn();
    caller->setMacAddressFilter(QStringLiteral("00:1a:2b:3c:4d:5e"));
    const QString group = QStringLiteral("rest/devices/lights/groups/g1");
    controller->resources().set(group, { { "name", "Hall" } });
    infra::RequestOptions rename;
    rename.body = QStringLiteral("{\"name\":\"Lobby\"}");

    ASSERT_EQ(test::runTask(caller->request(RequestType::get, group)).value->statusCode, 200);
    for (int write = 0; write < 3; ++write)
        ASSERT_EQ(test::runTask(caller->request(RequestType::put, group, rename)).value->statusCode, 200);
    settle();
    EXPECT_TRUE(errors.empty());
    for (const auto& seen : controller->requests()) {
        EXPECT_EQ(seen.macFilter, QStringLiteral("00:1A:2B:3C:4D:5E"));
        EXPECT_TRUE(seen.signatureValid);
    }
    EXPECT_EQ(controller->resources().get(group)->at("name"), "Lobby");

    controller->foreignChange(QStringLiteral("installer"));
    test::runTask(caller->request(RequestType::get, group));
    settle();
    EXPECT_EQ(errors,
        (std::vector { CommunicationError::foreignConfiguration, CommunicationError::foreignConfiguration }));

    errors.clear();
    controller->setChangeCounter(controller->changeCounter() - 20);
    test::runTask(caller->request(RequestType::put, group, rename));
    settle();
    EXPECT_EQ(errors, std::vector { CommunicationError::crashed });
}

TEST_F(RestCallerTest, StalledHandshakeIsTriedThreeTimesWithTheOpeningBoundsThenAnsweredWith408)
{
    const foundation::TimeSource::ScopedScale fast(0.05);
    logIn();
    controller->setStallHandshake(true);
    test::LogCapture log;
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("restCaller"), true);
    QElapsedTimer clock;
    clock.start();

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    const auto elapsed = clock.elapsed();
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("restCaller"), false);
    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(*outcome.value, (OmResponse { QString(), 408 }));
    EXPECT_EQ(controller->connectionCount(), 3);
    EXPECT_GE(elapsed, (8000 + 5000 + 5000) * 0.05);
    EXPECT_LT(elapsed, 5000);
    settle();
    EXPECT_EQ(errors, std::vector { CommunicationError::notFound });
    QStringList tries;
    for (const QString& line : log.lines) {
        if (line.startsWith(u"Rest caller catch exception on try "))
            tries.append(line.mid(35, 1));
    }
    EXPECT_EQ(tries, (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));
}

TEST_F(RestCallerTest, TwoRequestsStartedTogetherReachTheControllerOneAfterTheOther)
{
    logIn();
    controller->resources().set(QStringLiteral("rest/a"), { { "n", 1 } });
    controller->resources().set(QStringLiteral("rest/b"), { { "n", 2 } });
    controller->setAnswerDelay(150ms);

    auto first = caller->request(RequestType::get, QStringLiteral("rest/a"));
    auto second = caller->request(RequestType::get, QStringLiteral("rest/b"));
    const auto secondOutcome = test::runTask(std::move(second));
    const auto firstOutcome = test::runTask(std::move(first));

    ASSERT_EQ(controller->requests().size(), 2);
    EXPECT_EQ(controller->requests()[0].path, QStringLiteral("rest/a"));
    EXPECT_EQ(controller->requests()[1].path, QStringLiteral("rest/b"));
    EXPECT_GE(controller->requests()[1].receivedAtMs - controller->requests()[0].receivedAtMs, 140);
    EXPECT_EQ(firstOutcome.value->body, QStringLiteral("{\"n\":1}"));
    EXPECT_EQ(secondOutcome.value->body, QStringLiteral("{\"n\":2}"));
}

TEST_F(RestCallerTest, ErrorStatusEndsTheTriesAndOnlyALostLoginReachesTheMonitor)
{
    logIn();
    for (const int status : { 500, 401 }) {
        controller->injectStatus(status);
        const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));
        EXPECT_EQ(outcome.value->statusCode, status);
    }

    EXPECT_EQ(controller->requests().size(), 2);
    settle();
    EXPECT_EQ(errors, std::vector { CommunicationError::requestError });
}

struct SilentControllerCase
{
    const char* name;
    RequestType type;
    qsizetype requestsSeen;
    int status;
};

class SilentControllerTest : public test::TransportFixture,
                             public ::testing::WithParamInterface<SilentControllerCase>
{
};

// A read is asked again when its answer never comes; a write that went out is never sent twice.
TEST_P(SilentControllerTest, AnswerThatNeverComesIsBounded)
{
    const SilentControllerCase& row = GetParam();
    logIn();
    // The silent try waits out the caller's 30 s bound on the answer in 3 s; a try's opening keeps half a
    // second or more, which a busy machine needs for a new connection and its TLS handshake.
    const foundation::TimeSource::ScopedScale fast(0.1);
    controller->resources().set(QStringLiteral("rest/x"), { { "n", 1 } });
    controller->injectFault(test::Fault::neverAnswer);
    infra::RequestOptions options;
    if (row.type != RequestType::get)
        options.body = QStringLiteral("{\"n\":2}");

    const auto outcome = test::runTask(caller->request(row.type, QStringLiteral("rest/x"), options));

    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(outcome.value->statusCode, row.status);
    EXPECT_EQ(controller->requests().size(), row.requestsSeen);
}

INSTANTIATE_TEST_SUITE_P(Table, SilentControllerTest,
    ::testing::Values(SilentControllerCase { "read_is_tried_again", RequestType::get, 2, 200 },
        SilentControllerCase { "write_is_not_repeated", RequestType::put, 1, 408 }),
    [](const auto& info) { return std::string(info.param.name); });

struct ClosedBeforeAnswerCase
{
    const char* name;
    RequestType type;
    const char* path;
    qsizetype requestsSeen;
    int status;
};

class ClosedBeforeAnswerTest : public test::TransportFixture,
                               public ::testing::WithParamInterface<ClosedBeforeAnswerCase>
{
};

// The controller carries the request out and closes the connection before its answer. Qt's HTTP layer sends
// a request once more by itself when that happens: harmless for a read, but a write then takes effect twice
// while the caller hears of a success.
TEST_P(ClosedBeforeAnswerTest, OnlyAReadIsSentAgain)
{
    const ClosedBeforeAnswerCase& row = GetParam();
    logIn();
    controller->resources().set(QStringLiteral("rest/x"), { { "n", 1 } });
    controller->injectFault(test::Fault::appliedAnswerLost);
    infra::RequestOptions options;
    if (row.type == RequestType::put || row.type == RequestType::post)
        options.body = QStringLiteral("{\"n\":2}");

    const auto outcome = test::runTask(caller->request(row.type, QString::fromLatin1(row.path), options));

    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(outcome.value->statusCode, row.status);
    EXPECT_EQ(controller->requests().size(), row.requestsSeen);
}

INSTANTIATE_TEST_SUITE_P(Table, ClosedBeforeAnswerTest,
    ::testing::Values(ClosedBeforeAnswerCase { "read", RequestType::get, "rest/x", 2, 200 },
        ClosedBeforeAnswerCase { "put", RequestType::put, "rest/x", 1, 408 },
        ClosedBeforeAnswerCase { "post", RequestType::post, "rest/list", 1, 408 },
        ClosedBeforeAnswerCase { "delete", RequestType::delete_, "rest/x", 1, 408 }),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenBodyCase
{
    const char* name;
    test::Fault fault;
};

class BrokenBodyTest : public test::TransportFixture, public ::testing::WithParamInterface<BrokenBodyCase>
{
};

TEST_P(BrokenBodyTest, BodyThatCannotBeReadFailsTheRequest)
{
    logIn();
    controller->injectFault(GetParam().fault);

    const auto outcome = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    EXPECT_THROW(outcome.rethrow(), infra::AnswerBodyError);
    EXPECT_EQ(controller->requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenBodyTest,
    ::testing::Values(BrokenBodyCase { "dropped", test::Fault::dropBody },
        BrokenBodyCase { "malformed_utf8", test::Fault::malformedUtf8 }),
    [](const auto& info) { return std::string(info.param.name); });

// An answer of megabytes arrives in many pieces and is decoded away from this thread: its text comes back
// whole, characters of several bytes at the pieces' seams included, and one bad byte still fails it.
TEST_F(RestCallerTest, LargeAnswerComesBackWholeAndABadByteInItFailsTheRequest)
{
    logIn();
    QByteArray large = QByteArrayLiteral("{\"names\": \"");
    while (large.size() < 4 * 1024 * 1024)
        large += QByteArrayLiteral("Z\xc3\xbcrich \xe7\x81\xaf ");
    const QByteArray whole = large + QByteArrayLiteral("\"}");
    controller->injectReply({ 200, whole });
    controller->injectReply({ 200, large + QByteArrayLiteral("\xff\"}") });

    const auto read = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));
    const auto broken = test::runTask(caller->request(RequestType::get, QStringLiteral("rest/system")));

    ASSERT_TRUE(read.value.has_value());
    EXPECT_EQ(read.value->body, QString::fromUtf8(whole));
    EXPECT_THROW(broken.rethrow(), infra::AnswerBodyError);
}

// A body given as text or as its UTF-8 bytes goes out the same, under the same signature.
TEST_F(RestCallerTest, SmallAndLargeBodiesGoOutAsTheirUtf8BytesUnderAValidSignature)
{
    logIn();
    caller->setMacAddressFilter(QStringLiteral("00:1a:2b:3c:4d:5e"));
    const QString group = QStringLiteral("rest/devices/lights/groups/g1");
    controller->resources().set(group, { { "name", "Hall" } });
    for (const bool encoded : { false, true }) {
        for (const qsizetype length : { qsizetype(16), qsizetype(3 * 1024 * 1024) }) {
            const QString name = QStringLiteral("Z\u00fcrich \u706f ").repeated(int(length / 9) + 1);
            const QString text = QStringLiteral("{\"name\":\"%1\"}").arg(name);
            infra::RequestOptions rename;
            if (encoded)
                rename.utf8Body = text.toUtf8();
            else
                rename.body = text;

            const auto outcome = test::runTask(caller->request(RequestType::put, group, rename));

            ASSERT_TRUE(outcome.value.has_value()) << length << encoded;
            EXPECT_EQ(outcome.value->statusCode, 200) << length << encoded;
            const test::SimulatedRequest& seen = controller->requests().back();
            EXPECT_TRUE(seen.signatureValid) << length << encoded;
            EXPECT_EQ(seen.macFilter, QStringLiteral("00:1A:2B:3C:4D:5E")) << length << encoded;
            EXPECT_EQ(seen.body, text.toUtf8()) << length << encoded;
            EXPECT_EQ(seen.headers.value("content-length"), QByteArray::number(text.toUtf8().size()));
        }
    }
}

TEST_F(RestCallerTest, LogLinesHideTheSignatureAndSecrets)
{
    logIn();
    test::LogCapture log;
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("rest_communication"), true);
    infra::RequestOptions user;
    user.body = QStringLiteral("{\"name\":\"anna\",\"password\":\"geheim123\"}");
    infra::RequestOptions encodedUser;
    encodedUser.utf8Body = user.body.toUtf8();
    infra::RequestOptions large;
    large.utf8Body = QByteArray(20000, 'x');

    test::runTask(caller->request(RequestType::post, QStringLiteral("rest/system/users"), user));
    test::runTask(caller->request(RequestType::post, QStringLiteral("rest/system/users"), encodedUser));
    test::runTask(caller->request(RequestType::post, QStringLiteral("rest/system/users"), large));
    user.hideBodyInLog = true;
    test::runTask(caller->request(RequestType::post, QStringLiteral("rest/system/users"), user));

    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("rest_communication"), false);
    ASSERT_EQ(log.lines.size(), 4);
    EXPECT_TRUE(log.lines[0].startsWith(u"Quorvane App 2.0 request - Type: RequestType.post: https://"));
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_TRUE(log.lines[i].contains(
            u"&hmac=<hidden> body: {\"name\":\"anna\",\"password\":\"<hidden>\"} \n Answer code: 200"))
            << log.lines[i];
    }
    EXPECT_TRUE(log.lines[2].contains(u"&hmac=<hidden> body: <20000 bytes> \n Answer code: "))
        << log.lines[2];
    EXPECT_TRUE(log.lines[3].endsWith(u"&hmac=<hidden>\n Answer code: 200")) << log.lines[3];
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(u"geheim123"));
}

} // namespace
