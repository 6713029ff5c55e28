#include "infrastructure/rest_api/rest_api/base_rest_api.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/time_source.h"
#include "support/controller/transport_fixture.h"
#include "support/run_task.h"

namespace {

using domain::CommunicationError;
using domain::DomainError;
using infra::BatchedRequest;
using infra::RequestType;

class BaseRestApiTest : public test::TransportFixture
{
protected:
    BaseRestApiTest() { logIn(); }

    std::shared_ptr<infra::ApiUtils> apiUtils = std::make_shared<infra::ApiUtils>(monitor);
    infra::BaseRestApi api { caller, apiUtils };
};

DomainError domainErrorOf(const test::TaskOutcome<QList<infra::BatchedResponse>>& outcome)
{
    try {
        outcome.rethrow();
    } catch (const domain::DomainErrorException& error) {
        return error.error();
    }
    ADD_FAILURE() << "no DomainErrorException";
    return DomainError::unknown;
}

TEST_F(BaseRestApiTest, BatchOfPutAndGetIsOneSignedPostAndItsAnswersAreParsed)
{
    controller->resources().set(QStringLiteral("rest/devices/lights/groups/g1/onoff"), { { "on", false } });

    const auto outcome = test::runTask(api.requestBatch({
        BatchedRequest::put(QStringLiteral("rest/devices/lights/groups/g1/onoff"), { { "on", true } }),
        BatchedRequest::get(QStringLiteral("rest/devices/lights/groups/g1/onoff")),
    }));

    ASSERT_TRUE(outcome.value.has_value());
    ASSERT_EQ(outcome.value->size(), 2);
    EXPECT_EQ(outcome.value->at(0).action, RequestType::put);
    EXPECT_EQ(outcome.value->at(0).errorCode, 200);
    EXPECT_EQ(outcome.value->at(1).action, RequestType::get);
    EXPECT_EQ(outcome.value->at(1).url, QStringLiteral("rest/devices/lights/groups/g1/onoff"));
    EXPECT_EQ(outcome.value->at(1).body, QStringLiteral("{\"on\":true}"));
    ASSERT_EQ(controller->requests().size(), 1);
    const test::SimulatedRequest& batch = controller->requests().front();
    EXPECT_EQ(batch.method, "POST");
    EXPECT_EQ(batch.path, QStringLiteral("rest"));
    EXPECT_TRUE(batch.signatureValid);
    EXPECT_EQ(batch.body,
        "{\"messages\":[{\"action\":\"PUT\",\"url\":\"rest/devices/lights/groups/g1/"
        "onoff\",\"body\":\"{\\\"on\\\":true}\","
        "\"contentType\":\"text/json; charset=\\\"utf-8\\\"\"},{\"action\":\"GET\",\"url\":"
        "\"rest/devices/lights/groups/g1/onoff\",\"contentType\":\"text/json; charset=\\\"utf-8\\\"\"}]}");
}

TEST_F(BaseRestApiTest, EmptyBatchSendsNothing)
{
    const auto outcome = test::runTask(api.requestBatch({}));

    EXPECT_TRUE(outcome.value->isEmpty());
    EXPECT_EQ(controller->connectionCount(), 0);
}

struct UndecodableCase
{
    const char* name;
    QByteArray body;
};

class UndecodableBatchAnswerTest : public BaseRestApiTest,
                                   public ::testing::WithParamInterface<UndecodableCase>
{
};

// Whatever the answer's fault, the caller sees one error kind and the monitor one parsing error.
TEST_P(UndecodableBatchAnswerTest, FailsAsWrongObjectType)
{
    const QByteArray body = GetParam().body;
    controller->route("POST", QStringLiteral("rest"), [body](const test::SimulatedRequest&) {
        return test::SimulatedReply { 200, body };
    });

    const auto outcome
        = test::runTask(api.requestBatch({ BatchedRequest::get(QStringLiteral("rest/system")) }));

    EXPECT_EQ(domainErrorOf(outcome), DomainError::wrongObjectType);
    settle();
    EXPECT_EQ(errors, std::vector { CommunicationError::unknown });
}

INSTANTIATE_TEST_SUITE_P(Table, UndecodableBatchAnswerTest,
    ::testing::Values(UndecodableCase { "empty", "" }, UndecodableCase { "not_an_object", "[]" },
        UndecodableCase { "entry_without_body",
            R"({"messages":[{"action":"GET","url":"u","errorCode":200,"contentType":"c"}]})" },
        UndecodableCase { "unknown_action",
            R"({"messages":[{"action":"PATCH","url":"u","errorCode":200,"body":"{}","contentType":"c"}]})" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseRestApiTest, FailedStatusOrNoAnswerBecomesTheTablesDomainError)
{
    controller->injectStatus(404);
    EXPECT_EQ(
        domainErrorOf(test::runTask(api.requestBatch({ BatchedRequest::get(QStringLiteral("rest/x")) }))),
        DomainError::wrongConfiguration);

    const foundation::TimeSource::ScopedScale fast(0.02);
    controller->injectFault(test::Fault::neverAnswer);
    EXPECT_EQ(
        domainErrorOf(test::runTask(api.requestBatch({ BatchedRequest::get(QStringLiteral("rest/x")) }))),
        DomainError::technicalError);
}

TEST_F(BaseRestApiTest, CreationAnswersTheNewId)
{
    const auto created = test::runTask(
        api.sendAndReceive(QStringLiteral("rest/devices/lights/groups"), { { "name", "Hall" } }));

    ASSERT_TRUE(created.value.has_value());
    EXPECT_EQ(controller->resources()
                  .get(QStringLiteral("rest/devices/lights/groups/") + *created.value)
                  ->at("name"),
        "Hall");
    EXPECT_EQ(controller->requests().front().method, "POST");
}

// Tag strings travel in set order; an equal tag given twice is written once; the answer is still checked.
TEST_F(BaseRestApiTest, TagsArePostedAsTagStringsToTheObjectsPath)
{
    const QString path = QStringLiteral("rest/devices/scenes/s1");
    controller->resources().set(path, { { "name", "Evening" }, { "tags", { "x" } } });
    const foundation::OrderedSet<dto::Tag> tags { dto::Tag { QStringLiteral("icon"), QStringLiteral("sun"),
                                                      QStringLiteral("=") },
        dto::Tag::color(3), dto::Tag { QStringLiteral("icon"), QStringLiteral("sun"), QStringLiteral("=") } };

    const auto written = test::runTask(api.sendTags(path, tags));

    EXPECT_FALSE(written.threw());
    ASSERT_EQ(controller->requests().size(), 1);
    EXPECT_EQ(controller->requests().front().method, "POST");
    EXPECT_EQ(controller->requests().front().path, path);
    EXPECT_EQ(controller->requests().front().body, R"({"tags":["icon=sun","color: 3"]})");

    const auto empty = test::runTask(api.sendTags(path, {}));
    EXPECT_FALSE(empty.threw());
    EXPECT_EQ(controller->requests().back().body, R"({"tags":[]})");

    controller->injectStatus(404);
    const auto refused = test::runTask(api.sendTags(path, tags));
    EXPECT_THROW(refused.rethrow(), domain::DomainErrorException);
}

// An id that is not there must never become the empty segment of a later path.
TEST_F(BaseRestApiTest, CreationAnswerWithoutAnIdIsAFailure)
{
    const QByteArray bodies[] = { "{}", R"({"resourceId":""})", R"({"resourceId":null})" };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body);
        // Routes match first come, first served: one path per answer.
        const QString path = QStringLiteral("rest/x") + QString::number(&body - bodies);
        controller->route("POST", path, [body](const test::SimulatedRequest&) {
            return test::SimulatedReply { 200, body };
        });

        const auto created = test::runTask(api.sendAndReceive(path, { { "name", "Hall" } }));

        ASSERT_TRUE(created.threw());
        try {
            created.rethrow();
        } catch (const domain::DomainErrorException& error) {
            EXPECT_EQ(error.error(), DomainError::wrongObjectType);
        }
    }
}

TEST(ApiUtilsExtract, ReadsTheKeyOrEmptyAndRefusesOtherTypes)
{
    EXPECT_EQ(
        infra::ApiUtils::pruneBodyToID(QStringLiteral("{\"resourceId\":\"abc\"}")), QStringLiteral("abc"));
    EXPECT_EQ(infra::ApiUtils::sidFromBody(QStringLiteral("{\"other\":1}")), QString());
    EXPECT_THROW(infra::ApiUtils::sidFromBody(QStringLiteral("{\"sid\":5}")), dto::JsonTypeError);
    EXPECT_THROW(infra::ApiUtils::checkResponseWithSid({ QString(), 200 }), domain::DomainErrorException);
}

} // namespace
