#pragma once

#include "support/controller/simulated_exchange.h"

#include <nlohmann/json.hpp>

#include <QMap>
#include <QString>

#include <optional>

namespace test {

// The simulated controller's configuration: JSON objects by resource path. Plain GET, PUT, POST and
// DELETE work on it generically; later features register their own handlers for resources that behave
// differently.
class ResourceStore
{
public:
    using Json = nlohmann::ordered_json;

    void set(const QString& path, Json object);
    std::optional<Json> get(const QString& path) const;
    // The object stored at `path`, to read or change in place without a copy; null when none is stored.
    Json* find(const QString& path);
    bool remove(const QString& path);
    // Removes the object at `path` and every object below it; false when none is stored at `path`.
    bool removeWithParts(const QString& path);
    // Merges `fields` into the stored object, nested objects included; the object's entry in a list of the
    // object above it takes the new values of the keys it carries, as a renamed object is listed so.
    // False when no object is stored at `path`.
    bool merge(const QString& path, const Json& fields);
    // `entry` joins the list stored at `path` under `key`, counted in `countKey`; the object at the entry's
    // "url" is `entry` with the members of `details`.
    void addListed(
        const QString& path, const char* key, const char* countKey, const Json& entry, const Json& details);
    // Every object by path, in path order.
    const QMap<QString, Json>& objects() const { return m_objects; }

    // GET answers the object; PUT replaces the members it names; POST to a stored object does the same,
    // POST elsewhere creates "path/<n>" and answers its "resourceId"; DELETE removes. Unknown paths: 404.
    SimulatedReply serve(const QByteArray& method, const QString& path, const QByteArray& body);

private:
    QMap<QString, Json> m_objects;
    int m_nextId = 1;
};

} // namespace test
