/*
 * Holds the detailed answer for one light group and derives the group's colour from its tags. None
 * of the keys is required: texts fall back to empty, counts to -1, and the nested parts stay
 * unset. The tags arrive as plain strings in tagList; tags() builds a map from them on each call,
 * and color() looks up one entry there and reads it as an integer.
 */
#pragma once

#include "foundation/containers/ordered_map.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/groups/action.h"
#include "infrastructure/rest_api/dto/groups/device.h"
#include "infrastructure/rest_api/dto/groups/device_component.h"
#include "infrastructure/rest_api/dto/groups/group_information_scene.h"
#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/tags/tag.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// Answer of GET "rest/devices/lights/groups/" + id: members, actions, stored scenes and tags.
struct GroupInformation
{
    QString id {};
    QString name {};
    QString type {};
    // -1 keeps a count that was not given apart from a real 0, as in a group without members.
    qint64 actionCount = -1;
    qint64 deviceCount = -1;
    qint64 sceneCount = -1;
    std::optional<EventSupport> eventSupport {};
    std::optional<DeviceComponent> deviceComponent {};
    std::optional<QList<Device>> devices {};
    std::optional<QList<Action>> actions {};
    std::optional<QList<GroupInformationScene>> scenes {};
    QList<QString> tagList {};

    foundation::OrderedMap<QString, Tag> tags() const { return Tag::getMap(tagList); }
    // The colour kept in the "color" tag; -1 when there is none or it is no integer.
    qint64 color() const
    {
        // The lookup result is tested before intValue() is called, because the group may have no
        // such tag.
        const auto tag = tags().value(QStringLiteral("color"));
        // Both misses fold into -1, so a caller cannot tell a missing tag from an unreadable one.
        return tag ? tag->intValue().value_or(-1) : -1;
    }

    static constexpr std::string_view recordName = "GroupInformation";
    static auto fields()
    {
        using R = GroupInformation;
        return std::tuple {
            defaulted("id", &R::id),
            defaulted("name", &R::name),
            defaulted("type", &R::type),
            defaulted("actionCount", &R::actionCount),
            defaulted("deviceCount", &R::deviceCount),
            defaulted("sceneCount", &R::sceneCount),
            nullable("eventSupport", &R::eventSupport).whenSet(),
            nullable("deviceComponent", &R::deviceComponent).whenSet(),
            nullable("devices", &R::devices).whenSet(),
            nullable("actions", &R::actions).whenSet(),
            nullable("scenes", &R::scenes).whenSet(),
            defaulted("tags", &R::tagList).named("tagList"),
        };
    }
};

} // namespace dto
