#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QList>
#include <QString>

namespace dto {

// Answer of GET "rest/devices/scenes/" + id. What the scene sets is kept with the groups.
struct Scene
{
    QString id {};
    QString name {};
    QList<QString> tagList {};

    foundation::OrderedMap<QString, Tag> tags() const { return Tag::getMap(tagList); }

    static constexpr std::string_view recordName = "Scene";
    static auto fields()
    {
        return std::tuple {
            required("id", &Scene::id),
            required("name", &Scene::name),
            defaulted("tags", &Scene::tagList).named("tagList"),
        };
    }
};

} // namespace dto
