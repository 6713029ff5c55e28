#include "infrastructure/rest_api/rest_api/structure_rest_api.h"

#include "infrastructure/light_management/dxf_import/worker_outcome.h"
#include "infrastructure/rest_api/dto/project_structure/project_list.h"
#include "infrastructure/rest_api/rest_api/client_requests.h"
#include "infrastructure/rest_api/rest_api/rest_uri.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace infra {
namespace {

const QString structuresPath = QStringLiteral("rest/devices/structures/");

// The id the caller wrote to, whatever the answer holds.
QCoro::Task<QString> writtenId(QCoro::Task<> write, QString id)
{
    co_await std::move(write);
    co_return id;
}

// A floor's text as the request carries it, encoded where it is written: encoding a large building's whole
// text at once took longer than writing its floors.
QByteArray floorText(const dto::Floor& floor)
{
    return QByteArray::fromStdString(dto::toJson(floor).dump());
}

// `text` with the floors' texts as a list in place of its `length` bytes from `at`, made in one piece: the
// texts of a large building's floors take megabytes.
QByteArray withFloors(
    std::string_view text, std::size_t at, std::size_t length, const QList<QByteArray>& floors)
{
    qsizetype size = qsizetype(text.size());
    for (const QByteArray& floor : floors)
        size += floor.size() + 1;
    QByteArray whole;
    whole.reserve(size + 16);
    whole.append(text.substr(0, at)).append("\"floors\":[");
    for (qsizetype i = 0; i < floors.size(); ++i)
        whole.append(i > 0 ? "," : "").append(floors.at(i));
    whole.append("]").append(text.substr(at + length));
    return whole;
}

// The project's UTF-8 text with the floors' texts, in their order, put where its dump writes the floors.
// The floors hold a placeholder meanwhile: no text of a field can hold it, as a dump writes each quote
// inside a text with a backslash before it.
QByteArray projectText(const dto::Project& withoutFloors, const std::shared_ptr<QList<QByteArray>>& floors)
{
    static const std::string placeholder = "\x01floors\x01";
    dto::Json project = dto::toJson(withoutFloors);
    project["floors"] = placeholder;
    const std::string text = project.dump();
    const std::string marked = "\"floors\":" + dto::Json(placeholder).dump();
    const std::size_t at = text.find(marked);
    if (at == std::string::npos)
        throw std::logic_error("the project's text has no place for its floors");
    return withFloors(text, at, marked.size(), *floors);
}

// A project can hold tens of thousands of positions: its floors are written side by side in workers, and
// the project's text is put together in a worker, as the UTF-8 bytes the request sends.
QCoro::Task<> putProject(std::shared_ptr<IRestCaller> caller, QString path, dto::Project project)
{
    const QList<dto::Floor> floors = std::exchange(project.floors, {});
    QList<QFuture<foundation::Attempt<QByteArray>>> encodings;
    for (const dto::Floor& floor : floors)
        encodings.append(runInWorker(&floorText, floor));
    const auto records = std::make_shared<QList<QByteArray>>();
    for (QFuture<foundation::Attempt<QByteArray>>& encoding : encodings)
        records->append(co_await awaitWorker(std::move(encoding)));
    auto writing = awaitWorker(runInWorker(&projectText, std::move(project), records));
    RequestOptions options;
    options.utf8Body = co_await std::move(writing);
    auto sending
        = client_requests::withoutData(std::move(caller), RequestType::put, std::move(path), options);
    co_await std::move(sending);
}

} // namespace

QCoro::Task<QList<dto::Project>> StructureRestApi::getAllProjects()
{
    // Every floor, room and position of every building: read in a worker.
    return client_requests::field(
        getInWorker<dto::ProjectList>(structuresPath, &dto::fromJson<dto::ProjectList>),
        &dto::ProjectList::projects);
}

QCoro::Task<dto::Project> StructureRestApi::getProject(QString projectId)
{
    // A building of tens of thousands of positions: read in a worker.
    return getInWorker<dto::Project>(rest_uri::projectUri(projectId), &dto::fromJson<dto::Project>);
}

QCoro::Task<QString> StructureRestApi::createProject(dto::Project project)
{
    return sendAndReceive(structuresPath, dto::toJson(project));
}

QCoro::Task<QString> StructureRestApi::updateProject(QString projectId, dto::Project project)
{
    return writtenId(
        putProject(m_restCaller, rest_uri::projectUri(projectId), std::move(project)), projectId);
}

QCoro::Task<> StructureRestApi::deleteProject(QString projectId)
{
    return delete_(rest_uri::projectUri(projectId));
}

QCoro::Task<QString> StructureRestApi::createFloor(QString projectId, dto::Floor floor)
{
    return sendAndReceive(rest_uri::projectUri(projectId), dto::toJson(floor));
}

QCoro::Task<QString> StructureRestApi::updateFloor(QString projectId, dto::Floor floor)
{
    return writtenId(send(rest_uri::floorUri(projectId, floor.id), dto::toJson(floor)), floor.id);
}

QCoro::Task<> StructureRestApi::deleteFloor(QString projectId, QString floorId)
{
    return delete_(rest_uri::floorUri(projectId, floorId));
}

QCoro::Task<QString> StructureRestApi::createRoom(QString projectId, QString floorId, dto::Room room)
{
    return sendAndReceive(rest_uri::floorUri(projectId, floorId), dto::toJson(room));
}

QCoro::Task<QString> StructureRestApi::updateRoom(QString projectId, QString floorId, dto::Room room)
{
    return writtenId(send(rest_uri::roomUri(projectId, floorId, room.id), dto::toJson(room)), room.id);
}

QCoro::Task<> StructureRestApi::deleteRoom(QString projectId, QString floorId, QString roomId)
{
    return delete_(rest_uri::roomUri(projectId, floorId, roomId));
}

QCoro::Task<> StructureRestApi::deleteDevicePosition(
    QString projectId, QString floorId, QString roomId, QString devicePositionId)
{
    return delete_(rest_uri::devicePositionUri(projectId, floorId, roomId, devicePositionId));
}

} // namespace infra
