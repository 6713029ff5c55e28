#include "support/controller/resource_store.h"

namespace test {
namespace {

SimulatedReply storeJson(int statusReply, const ResourceStore::Json& body)
{
    return { statusReply, QByteArray::fromStdString(body.dump()) };
}

SimulatedReply statusReply(int code)
{
    return { code, {} };
}

std::optional<ResourceStore::Json> parseStoredObject(const QByteArray& body)
{
    ResourceStore::Json parsed = ResourceStore::Json::parse(body.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

void ResourceStore::set(const QString& path, Json object)
{
    m_objects.insert(path, std::move(object));
}

std::optional<ResourceStore::Json> ResourceStore::get(const QString& path) const
{
    const auto found = m_objects.constFind(path);
    if (found == m_objects.cend())
        return std::nullopt;
    return *found;
}

ResourceStore::Json* ResourceStore::find(const QString& path)
{
    const auto found = m_objects.find(path);
    return found == m_objects.end() ? nullptr : &*found;
}

void ResourceStore::addListed(
    const QString& path, const char* key, const char* countKey, const Json& entry, const Json& details)
{
    Json list = get(path).value_or(Json::object());
    list[key].push_back(entry);
    list[countKey] = list[key].size();
    set(path, std::move(list));
    Json object = entry;
    object.update(details);
    set(QString::fromStdString(entry.at("url").get<std::string>()), std::move(object));
}

bool ResourceStore::remove(const QString& path)
{
    return m_objects.remove(path) > 0;
}

bool ResourceStore::removeWithParts(const QString& path)
{
    if (!remove(path))
        return false;
    const QString below = path + u'/';
    for (auto it = m_objects.lowerBound(below); it != m_objects.end() && it.key().startsWith(below);)
        it = m_objects.erase(it);
    return true;
}

bool ResourceStore::merge(const QString& path, const Json& fields)
{
    const auto found = m_objects.find(path);
    if (found == m_objects.end())
        return false;
    found->merge_patch(fields);
    const auto parent = m_objects.find(path.section(u'/', 0, -2));
    if (parent == m_objects.end() || !parent->is_object())
        return true;
    const std::string id = path.section(u'/', -1).toStdString();
    for (auto& [key, entries] : parent->items()) {
        if (!entries.is_array())
            continue;
        for (Json& entry : entries) {
            if (!entry.is_object() || entry.value("id", "") != id)
                continue;
            for (const auto& [field, value] : fields.items()) {
                if (entry.contains(field) && !value.is_object())
                    entry[field] = value;
            }
        }
    }
    return true;
}

SimulatedReply ResourceStore::serve(const QByteArray& method, const QString& path, const QByteArray& body)
{
    if (method == "GET") {
        const auto object = get(path);
        return object ? storeJson(200, *object) : statusReply(404);
    }
    if (method == "DELETE")
        return statusReply(remove(path) ? 200 : 404);
    const auto update = parseStoredObject(body);
    if (!update)
        return statusReply(400);
    const auto found = m_objects.find(path);
    if (found != m_objects.end()) {
        found->update(*update);
        return statusReply(200);
    }
    if (method == "PUT")
        return statusReply(404);
    const QString id = QString::number(m_nextId++);
    set(path + u'/' + id, *update);
    return storeJson(200, Json { { "resourceId", id.toStdString() } });
}

} // namespace test
