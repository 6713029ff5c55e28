#include "support/controller/structure_state.h"

#include <QStringList>
#include <QUrlQuery>

#include <cctype>
#include <optional>
#include <string_view>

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

constexpr std::size_t textEnd = std::string_view::npos;

std::size_t afterSpace(std::string_view json, std::size_t at)
{
    while (at < json.size() && std::isspace(static_cast<unsigned char>(json[at])))
        ++at;
    return at;
}

// Just past the string that starts at `at`; textEnd when the text ends first.
std::size_t afterString(std::string_view json, std::size_t at)
{
    for (std::size_t i = at + 1; i < json.size(); ++i) {
        if (json[i] == '\\')
            ++i;
        else if (json[i] == '"')
            return i + 1;
    }
    return textEnd;
}

// Just past the value that starts at `at`, found by its brackets and strings alone; textEnd when the text
// ends first.
std::size_t afterValue(std::string_view json, std::size_t at)
{
    int depth = 0;
    std::size_t i = at;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            i = afterString(json, i);
            if (i == textEnd || depth == 0)
                return i;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                return i;
            if (--depth == 0)
                return i + 1;
        } else if (depth == 0 && (c == ',' || std::isspace(static_cast<unsigned char>(c)))) {
            return i;
        }
        ++i;
    }
    return depth == 0 ? i : textEnd;
}

// Where the value of the object's own `key` lies in `json`; none when the object has no such key or the
// text is not an object.
std::optional<std::pair<std::size_t, std::size_t>> ownValueSpan(std::string_view json, std::string_view key)
{
    std::size_t i = afterSpace(json, 0);
    if (i >= json.size() || json[i] != '{')
        return std::nullopt;
    i = afterSpace(json, i + 1);
    while (i < json.size() && json[i] == '"') {
        const std::size_t nameEnd = afterString(json, i);
        if (nameEnd == textEnd)
            return std::nullopt;
        const std::string_view name = json.substr(i + 1, nameEnd - i - 2);
        i = afterSpace(json, nameEnd);
        if (i >= json.size() || json[i] != ':')
            return std::nullopt;
        const std::size_t start = afterSpace(json, i + 1);
        const std::size_t end = afterValue(json, start);
        if (end == textEnd)
            return std::nullopt;
        if (name == key)
            return std::pair { start, end };
        i = afterSpace(json, end);
        if (i >= json.size() || json[i] != ',')
            return std::nullopt;
        i = afterSpace(json, i + 1);
    }
    return std::nullopt;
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
        const bool creating = request.method == "POST";
        Json body = creating ? Json::parse(request.body.toStdString(), nullptr, false)
                             : changedFields(request.body, depth);
        if (!body.is_object())
            return answer(400);
        if (creating)
            return createChild(*node, depth, std::move(body));
        change(*node, depth, std::move(body));
        return answer(200);
    }

    // The body of a change at `depth`, its children left unread where a change leaves them alone (all but
    // a room's positions): a project's body holds the whole building, and reading it took a second.
    static Json changedFields(const QByteArray& text, int depth)
    {
        const std::string_view json(text.constData(), std::size_t(text.size()));
        if (depth < 3) {
            // The text around the children only: a copy of the whole took longer than reading the rest.
            if (const auto children = ownValueSpan(json, childKeys[depth - 1])) {
                std::string fields(json.substr(0, children->first));
                fields.append("null").append(json.substr(children->second));
                return Json::parse(fields, nullptr, false);
            }
        }
        return Json::parse(json, nullptr, false);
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
