#pragma once

#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// The request patterns of the clients that talk to the caller and the checks themselves. Free coroutines
// taking what they use by value, so a client may go away while its request is under way.
namespace client_requests {

// The JSON text of a request body, keys in the order they were put in.
QString jsonText(const dto::Json& map);

// One request whose answer carries no data; fails unless the status is 200 to 299.
QCoro::Task<> withoutData(
    std::shared_ptr<IRestCaller> caller, RequestType type, QString path, RequestOptions options = {});

// GET of `path`, its answer read as the record T. `hideAnswerInLog` keeps an answer that carries a secret
// out of the log when it cannot be read.
template <typename T>
QCoro::Task<T> record(std::shared_ptr<IRestCaller> caller, std::shared_ptr<ApiUtils> utils, QString path,
    RequestOptions options = {}, bool hideAnswerInLog = false)
{
    auto request = caller->request(RequestType::get, path, options);
    const OmResponse response = co_await std::move(request);
    co_return utils->handleJsonResponse(&dto::fromJson<T>, response, hideAnswerInLog);
}

// One field of the record that `read` gives: the list inside a list record, for example.
template <typename Record, typename Field>
QCoro::Task<Field> field(QCoro::Task<Record> read, Field Record::*member)
{
    const Record record = co_await std::move(read);
    co_return record.*member;
}

} // namespace client_requests

} // namespace infra
