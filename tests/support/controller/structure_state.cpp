#include "support/controller/structure_state.h"

#include <QStringList>
#include <QUrlQuery>

namespace test {
namespace {

using Json = ResourceStore::Json;

const QString structuresPath = QStringLiteral("rest/devices/structures/");

// The children of each level by key, from the project down.
const char* const childKeys[] = { "floors", "rooms", "devicePositions" };

SimulatedReply answer(int code, const Json& body = nullptr)
{
    return { code, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()) };
}

// The list entries of `list` whose "id" is `id`.
Json* childById(Json& list, const std::string& id)
{
    for (Json& child : list) {
        if (child.value("id", "") == id)
            return &child;
    }
    return nullptr;
}

class StructureState
{
public:
    explicit StructureState(SimulatedController& controller)
        : m_controller(controller)
    {
    }

    void install()
    {
        const QString level = QStringLiteral("[^/?]+");
        QString pattern = QRegularExpression::escape(structuresPath);
        m_controller.route("GET", pattern, [this](const SimulatedRequest&) { return listed(); });
        m_controller.route(
            "POST", pattern, [this](const SimulatedRequest& request) { return create(request); });
        for (int depth = 1; depth <= 3; ++depth) {
            pattern += (depth > 1 ? QStringLiteral("/") : QString()) + level;
            for (const QByteArray method : { "GET", "POST", "PUT", "DELETE" })
                m_controller.route(
                    method, pattern, [this](const SimulatedRequest& request) { return serve(request); });
        }
        m_controller.route("DELETE", pattern + QStringLiteral("\\?devicePositionId=.+"),
            [this](const SimulatedRequest& request) { return removePosition(request); });
    }

private:
    ResourceStore& store() { return m_controller.resources(); }

    Json projects() { return store().get(structuresPath).value_or(Json { { "projects", Json::array() } }); }
    // Answered from the stored list itself: a copy of the large installation's tree takes long.
    SimulatedReply listed()
    {
        const auto found = store().objects().constFind(structuresPath);
        if (found == store().objects().cend())
            return answer(200, Json { { "projects", Json::array() } });
        return answer(200, *found);
    }

    // The level at the path's ids below the structures, with the list that holds it; none when missing.
    std::pair<Json*, Json*> find(Json& root, const QStringList& ids)
    {
        Json* list = &root["projects"];
        Json* node = nullptr;
        for (qsizetype depth = 0; depth < ids.size(); ++depth) {
            if (depth > 0)
                list = &(*node)[childKeys[depth - 1]];
            node = list->is_array() ? childById(*list, ids.at(depth).toStdString()) : nullptr;
            if (!node)
                return { nullptr, nullptr };
        }
        return { node, list };
    }

    static QStringList idsOf(const QString& path)
    {
        return path.section(u'?', 0, 0).mid(structuresPath.size()).split(u'/');
    }

    // Gives the node and everything below it ids where they have none.
    void identify(Json& node, int depth)
    {
        if (node.value("id", "").empty())
            node["id"] = "s" + std::to_string(m_nextId++);
        if (depth >= 3)
            return;
        const char* key = childKeys[depth];
        if (!node.contains(key) || !node[key].is_array())
            node[key] = Json::array();
        for (Json& child : node[key])
            identify(child, depth + 1);
    }

    SimulatedReply create(const SimulatedRequest& request)
    {
        Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object())
            return answer(400);
        Json root = projects();
        identify(body, 0);
        root["projects"].push_back(body);
        store().set(structuresPath, root);
        return answer(200, Json { { "resourceId", body["id"] } });
    }

    // Reads and changes the stored projects in place: copying a large installation's tens of thousands of
    // positions for each request took seconds.
    SimulatedReply serve(const SimulatedRequest& request)
    {
        Json* root = store().find(structuresPath);
        if (!root)
            return answer(404);
        const QStringList ids = idsOf(request.path);
        const auto [node, list] = find(*root, ids);
        if (!node)
            return answer(404);
        const int depth = static_cast<int>(ids.size());
        if (request.method == "GET")
            return answer(200, *node);
        if (request.method == "DELETE") {
            list->erase(list->begin() + (node - &(*list)[0]));
            return answer(200);
        }
        Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object())
            return answer(400);
        if (request.method == "POST")
            return createChild(*node, depth, std::move(body));
        change(*node, depth, std::move(body));
        return answer(200);
    }

    SimulatedReply createChild(Json& parent, int depth, Json child)
    {
        if (depth >= 3)
            return answer(405);
        identify(child, depth);
        parent[childKeys[depth - 1]].push_back(child);
        return answer(200, Json { { "resourceId", child["id"] } });
    }

    // A level's own fields; a room also takes the positions it names, new ones created, others replaced.
    void change(Json& node, int depth, Json body)
    {
        const char* children = childKeys[depth - 1];
        if (depth == 3 && body.contains(children)) {
            Json& positions = node[children];
            for (Json& position : body[children]) {
                identify(position, 3);
                if (Json* stored = childById(positions, position["id"].get<std::string>()))
                    *stored = position;
                else
                    positions.push_back(position);
            }
        }
        body.erase(children);
        body.erase("id");
        node.update(body);
    }

    SimulatedReply removePosition(const SimulatedRequest& request)
    {
        const QStringList ids = idsOf(request.path);
        Json root = projects();
        const auto [room, list] = find(root, ids);
        const std::string positionId = QUrlQuery(request.path.section(u'?', 1))
                                           .queryItemValue(QStringLiteral("devicePositionId"))
                                           .toStdString();
        Json* position = room ? childById((*room)["devicePositions"], positionId) : nullptr;
        if (!position)
            return answer(404);
        Json& positions = (*room)["devicePositions"];
        positions.erase(positions.begin() + (position - &positions[0]));
        store().set(structuresPath, root);
        return answer(200);
    }

    SimulatedController& m_controller;
    int m_nextId = 1;
};

} // namespace

void installStructureState(SimulatedController& controller)
{
    // Lives as long as the controller: its handlers are the controller's routes.
    auto* state = new StructureState(controller);
    QObject::connect(&controller, &QObject::destroyed, [state] { delete state; });
    state->install();
}

} // namespace test
