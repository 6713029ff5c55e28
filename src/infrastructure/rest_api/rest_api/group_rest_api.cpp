/*
 * Reads and changes light groups: their names, tags, members, scenes and light state. Simple
 * operations are one request each through the helpers of BaseRestApi. Membership changes and
 * updateLightParameters instead build a list of operations, send it as one batch and compare the
 * answers with that list. The comparison comes in a fixed order: first that each operation has its
 * answer, then the status of each answer, and only then the decoding of values.
 */
#include "infrastructure/rest_api/rest_api/group_rest_api.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/rest_api/rest_api/json_body.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

namespace infra {
namespace {

using json_body::member;
using json_body::text;

const QString groupsPath = QStringLiteral("rest/devices/lights/groups");

// A state the controller does not hold for one group is that group's concern, not the session's: its
// reader decides.
const QSet<int> stateNotHeld { 404 };

// Nests the value one level deeper than on and level: 4000 gives {"colorTemperature": {"value":
// 4000}}. The single write and the batch both use it, so they send the same form.
dto::Json colorTemperatureBody(int kelvin)
{
    return member("colorTemperature", member("value", kelvin));
}

// A batch whose single operations failed did not do what was asked: the first failed one's status decides.
void checkEveryAnswer(const QList<BatchedResponse>& answers)
{
    // Each part of the batch is repacked as a response of its own and so is judged by the same
    // check as a single request.
    for (const BatchedResponse& answer : answers)
        ApiUtils::checkResponseWithoutData({ answer.body, int(answer.errorCode) });
}

// An operation as a failure names it: action, path and query items.
QString describe(const BatchedRequest& request)
{
    QString text = QString::fromStdString(dto::Codec<RequestType>::write(request.action).get<std::string>())
        + u' ' + request.url;
    // The items are joined as in a URL: "a=1" and "b=2" become "?a=1&b=2".
    if (request.parameters)
        text += u'?' + request.parameters->join(u'&');
    return text;
}

// The controller answers every operation in the order sent. An operation without its own answer has an
// unknown outcome, which is no success.
void checkEveryOperationAnswered(const QList<BatchedRequest>& requests, const QList<BatchedResponse>& answers)
{
    QStringList unanswered;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        // Answers are matched by position, then by action and URL. The size test must come first,
        // as it keeps the index within the answers. One gap shifts what follows: if A, B and C are
        // sent to different URLs and only A and C answered, both B and C are reported.
        if (i >= answers.size() || answers[i].action != requests[i].action
            || answers[i].url != requests[i].url)
            unanswered.append(describe(requests[i]));
    }
    if (!unanswered.isEmpty()) {
        throw domain::DomainErrorException(domain::DomainError::wrongObjectType,
            QStringLiteral("The batch answer lacks the answers to: ")
                + unanswered.join(QStringLiteral(", ")));
    }
    // Reached only when every operation has its match, so the surplus answers lie at the end, such
    // as a third answer to two operations.
    if (answers.size() > requests.size()) {
        throw domain::DomainErrorException(domain::DomainError::wrongObjectType,
            QStringLiteral("The batch answer holds %1 answers to %2 operations")
                .arg(answers.size())
                .arg(requests.size()));
    }
}

// All writes first, then all reads, each half in group order and on, level, colour within a group.
QList<BatchedRequest> lightParameterBatch(const foundation::OrderedSet<domain::Group>& groups)
{
    QList<BatchedRequest> writes;
    QList<BatchedRequest> reads;
    // Pairs each write with a read of the same URL, which keeps the two lists equally long and in
    // the same order.
    const auto add = [&](const QString& url, const dto::Json& body) {
        writes.append(BatchedRequest::put(url, body));
        reads.append(BatchedRequest::get(url));
    };
    for (const domain::Group& group : groups) {
        const domain::LightParameter& parameter = group.lightParameter();
        // A value that is not set adds no operation, so a group without any of the three leaves no
        // trace in the batch.
        if (parameter.onState())
            add(rest_uri::lightGroupOnOffUri(group.id()), member("on", parameter.onState()->on));
        if (parameter.brightness())
            add(rest_uri::lightGroupLevelControlUri(group.id()),
                member("level", parameter.brightness()->daliValue()));
        if (parameter.colorTemperature()) {
            add(rest_uri::lightGroupColorControlUri(group.id()),
                colorTemperatureBody(parameter.colorTemperature()->value));
        }
    }
    // Reading back last means that no read comes before a write. A group with on state and
    // brightness gives put on, put level, get on, get level.
    return writes + reads;
}

// Maps the URL of each state read to the JSON object the controller returned for it. The answers
// to the writes are checked too, but add no entry.
QHash<QString, dto::Json> readBacks(
    const ApiUtils& utils, const QList<BatchedRequest>& requests, const QList<BatchedResponse>& answers)
{
    // Completeness is checked before status, so a missing answer is reported even when another
    // operation has failed as well.
    checkEveryOperationAnswered(requests, answers);
    checkEveryAnswer(answers);
    QHash<QString, dto::Json> values;
    for (const BatchedResponse& answer : answers) {
        if (answer.action == RequestType::get)
            values.insert(answer.url, utils.handleJsonMapResponse({ answer.body, int(answer.errorCode) }));
    }
    return values;
}

// Makes one operation per light, all on the group's own URL. Adding names the light in the body,
// as its path with a leading slash; removing names it in a query parameter. As action and URL are
// the same throughout a batch, only the position ties an answer to its light.
QList<BatchedRequest> membershipBatch(
    const QString& groupId, const foundation::OrderedSet<QString>& lightIds, bool add)
{
    QList<BatchedRequest> batch;
    const QString url = rest_uri::lightGroupUri(groupId);
    for (const QString& lightId : lightIds) {
        if (add)
            batch.append(
                BatchedRequest::post(url, json_body::path("deviceUrl", u'/' + rest_uri::lightUri(lightId))));
        else
            batch.append(BatchedRequest::delete_(url, { rest_uri::deviceIdParameter(lightId) }));
    }
    return batch;
}

} // namespace

QCoro::Task<dto::GroupList> GroupRestApi::getGroupList()
{
    return get<dto::GroupList>(groupsPath, &dto::fromJson<dto::GroupList>);
}

QCoro::Task<dto::GroupInformation> GroupRestApi::getGroupInformation(QString groupId)
{
    auto read
        = get<dto::GroupInformation>(rest_uri::lightGroupUri(groupId), &dto::fromJson<dto::GroupInformation>);
    co_return co_await std::move(read);
}

QCoro::Task<QString> GroupRestApi::addGroup(QString name)
{
    return sendAndReceive(groupsPath, member("name", text(name)));
}

// The name, the tags and the scene memory are all sent to the group's own URL and differ only in
// their body.
QCoro::Task<> GroupRestApi::renameGroup(QString groupId, QString name)
{
    auto sent = send(rest_uri::lightGroupUri(groupId), member("name", text(name)));
    co_await std::move(sent);
}

QCoro::Task<> GroupRestApi::deleteGroup(QString groupId)
{
    auto sent = delete_(rest_uri::lightGroupUri(groupId));
    co_await std::move(sent);
}

// Unlike getGroupInformation, the three state reads pass stateNotHeld along: a group may exist
// without holding that state.
QCoro::Task<dto::LightParameterOnOff> GroupRestApi::getGroupOnOff(QString groupId)
{
    auto read = get<dto::LightParameterOnOff>(
        rest_uri::lightGroupOnOffUri(groupId), &dto::fromJson<dto::LightParameterOnOff>, stateNotHeld);
    co_return co_await std::move(read);
}

QCoro::Task<dto::LightParameterLevelControl> GroupRestApi::getGroupLevelControl(QString groupId)
{
    auto read = get<dto::LightParameterLevelControl>(rest_uri::lightGroupLevelControlUri(groupId),
        &dto::fromJson<dto::LightParameterLevelControl>, stateNotHeld);
    co_return co_await std::move(read);
}

QCoro::Task<dto::LightParameterColorControl> GroupRestApi::getGroupColorControl(QString groupId)
{
    auto read = get<dto::LightParameterColorControl>(rest_uri::lightGroupColorControlUri(groupId),
        &dto::fromJson<dto::LightParameterColorControl>, stateNotHeld);
    co_return co_await std::move(read);
}

QCoro::Task<> GroupRestApi::putGroupOnState(QString groupId, bool on)
{
    auto sent = send(rest_uri::lightGroupOnOffUri(groupId), member("on", on));
    co_await std::move(sent);
}

QCoro::Task<> GroupRestApi::putGroupBrightness(QString groupId, int level)
{
    auto sent = send(rest_uri::lightGroupLevelControlUri(groupId), member("level", level));
    co_await std::move(sent);
}

// Writes without reading back; updateLightParameters is the way to learn what the controller holds
// afterwards.
QCoro::Task<> GroupRestApi::putGroupColorTemperature(QString groupId, int kelvin)
{
    auto sent = send(rest_uri::lightGroupColorControlUri(groupId), colorTemperatureBody(kelvin));
    co_await std::move(sent);
}

// The request type is given explicitly because the other sends to this URL rely on the default of
// send. The scene is named by its path with a leading slash, the form membershipBatch uses for
// lights.
QCoro::Task<> GroupRestApi::addScene(QString groupId, QString sceneId)
{
    auto sent = send(rest_uri::lightGroupUri(groupId),
        json_body::path("sceneUrl", u'/' + rest_uri::sceneDetailsUri(sceneId)), RequestType::post);
    co_await std::move(sent);
}

QCoro::Task<> GroupRestApi::removeScene(QString groupId, QString sceneId)
{
    auto sent = delete_(rest_uri::lightGroupUriForScene(groupId, sceneId));
    co_await std::move(sent);
}

// The scene ID travels in the body, since the memory is written to the group and not to the scene.
QCoro::Task<> GroupRestApi::putSceneMemory(QString groupId, QString sceneId, dto::Json sceneMemory)
{
    auto sent = send(rest_uri::lightGroupUri(groupId), json_body::sceneMemory(sceneId, sceneMemory));
    co_await std::move(sent);
}

QCoro::Task<> GroupRestApi::setGroupTags(QString groupId, foundation::OrderedSet<dto::Tag> tags)
{
    auto sent = sendTags(rest_uri::lightGroupUri(groupId), std::move(tags));
    co_await std::move(sent);
}

QCoro::Task<> GroupRestApi::addDevicesToGroup(QString groupId, foundation::OrderedSet<QString> lightIds)
{
    // Kept beyond the await, because the answers can only be checked against the operations that
    // were sent.
    const QList<BatchedRequest> batch = membershipBatch(groupId, lightIds, true);
    auto sent = requestBatch(batch);
    const QList<BatchedResponse> answers = co_await std::move(sent);
    checkEveryOperationAnswered(batch, answers);
    checkEveryAnswer(answers);
}

// Mirrors addDevicesToGroup with delete operations. A failure of one light's operation fails the
// whole task, though others in the batch may have been carried out.
QCoro::Task<> GroupRestApi::removeDevicesFromGroup(QString groupId, foundation::OrderedSet<QString> lightIds)
{
    const QList<BatchedRequest> batch = membershipBatch(groupId, lightIds, false);
    auto sent = requestBatch(batch);
    const QList<BatchedResponse> answers = co_await std::move(sent);
    checkEveryOperationAnswered(batch, answers);
    checkEveryAnswer(answers);
}

QCoro::Task<QHash<QString, dto::Json>> GroupRestApi::updateLightParameters(
    foundation::OrderedSet<domain::Group> groups)
{
    // Copied before the await so that decoding the answers does not need this object any more.
    const auto utils = m_apiUtils;
    const QList<BatchedRequest> batch = lightParameterBatch(groups);
    auto sent = requestBatch(batch);
    const QList<BatchedResponse> answers = co_await std::move(sent);
    // For one group with on state and colour temperature, four answers are checked and two values
    // returned, keyed by their state URLs.
    co_return readBacks(*utils, batch, answers);
}

// There is no stored list to load again, so the task is finished at once.
QCoro::Task<> GroupRestApi::reload()
{
    co_return;
}

} // namespace infra
