/*
 * Derives values from a sensor's tags and technology information, and builds changed copies
 * instead of altering the sensor itself. userDescription and setUserDescription meet in the tag
 * list under one shared key.
 */
#include "infrastructure/rest_api/dto/sensors/sensor.h"

#include "misc/json_map_extensions.h"
#include "misc/string_extensions.h"

namespace dto {

namespace {

const QString userDescriptionKey = QStringLiteral("UserDescription");

} // namespace

std::optional<QString> Sensor::userDescription() const
{
    const auto tag = tags().value(userDescriptionKey);
    return tag ? std::optional<QString>(tag->value) : std::nullopt;
}

std::optional<QString> Sensor::interfaceId() const
{
    // Empty for either of two reasons: the sensor has no technologyInfo, or that information has
    // no interfaceId.
    return technologyInfo ? technologyInfo->interfaceId : std::nullopt;
}

Sensor Sensor::setUserDescription(const std::optional<QString>& text) const
{
    // Without a text the tag is given an empty value rather than being left out.
    const Tag description {
        .key = userDescriptionKey, .value = text.value_or(QString()), .separator = QStringLiteral("=")
    };
    return copyWith(Tag::withTag(tagList, description));
}

Sensor Sensor::copyWith(std::optional<QList<QString>> newTagList,
    std::optional<std::optional<SensorExtendedTechnologyInfo>> newExtendedTechnologyInfo) const
{
    Sensor copy = *this;
    if (newTagList)
        copy.tagList = std::move(*newTagList);
    if (newExtendedTechnologyInfo)
        copy.extendedTechnologyInfo = std::move(*newExtendedTechnologyInfo);
    return copy;
}

bool Sensor::motionDetected(const QString& body)
{
    return foundation::getBool(foundation::toJson(body), "motionDetected");
}

} // namespace dto
