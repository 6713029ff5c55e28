#include "infrastructure/rest_api/dto/device_information/dali_device_information_list.h"

#include "infrastructure/rest_api/dto/record/record.h"

#include <QStringList>

#include <optional>
#include <string>

namespace dto {
namespace {

constexpr std::string_view interfacesKey = "rest/mods/dali/interfaces";
constexpr std::string_view linePrefix = "rest/mods/dali/interfaces/";
// A light's public path "rest/devices/lights/" + id holds the id at segment 3; sensors and push-button
// inputs have one segment more.
constexpr qsizetype lightIdSegment = 3;
constexpr qsizetype controlIdSegment = 4;
const char* const sensorPathKeys[] = { "publicBrightnessSensorUrl", "publicMovementSensorUrl",
    "publicBrightnessSensorDiffuseUrl", "publicBrightnessSensorSpotUrl" };

bool startsWith(const std::string& text, std::string_view prefix)
{
    return std::string_view(text).substr(0, prefix.size()) == prefix;
}

// Segment `index` of a path cut at every "/". A path too short for it is a malformed answer: reading
// past its end would invent or crash.
QString segment(const QString& path, qsizetype index, const ReadPath& at)
{
    const QStringList segments = path.split(u'/');
    if (index >= segments.size())
        throw JsonTypeError(
            at.text() + ": expected a path of at least " + std::to_string(index + 1) + " segments");
    return segments.at(index);
}

const Json* presentValue(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The id in the path under `key`, when the key holds a path; null and absent give none.
std::optional<QString> idFromPath(const Json& object, const char* key, qsizetype index, const ReadPath& at)
{
    const Json* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    const ReadPath here = at.child(key);
    return segment(Codec<QString>::read(*value, here), index, here);
}

// The ids found at `key` of each object of the list under `listKey`, in list order.
void appendIdsFromList(
    const Json& entry, const char* listKey, const char* key, const ReadPath& at, QStringList& ids)
{
    const Json* list = presentValue(entry, listKey);
    if (!list)
        return;
    const ReadPath listPath = at.child(listKey);
    if (!list->is_array())
        throwTypeError(listPath, "an array", *list);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const ReadPath elementPath = listPath.element(std::ptrdiff_t(i));
        const Json& element = (*list)[i];
        if (!element.is_object())
            throwTypeError(elementPath, "an object", element);
        if (const std::optional<QString> id = idFromPath(element, key, controlIdSegment, elementPath))
            ids.append(*id);
    }
}

// The ids of the logical devices that one device entry provides, in the order they are taken.
QStringList idsOfEntry(const Json& entry, const ReadPath& at)
{
    QStringList ids;
    if (const std::optional<QString> id = idFromPath(entry, "publicUrl", lightIdSegment, at))
        ids.append(*id);
    for (const char* key : sensorPathKeys) {
        if (const std::optional<QString> id = idFromPath(entry, key, controlIdSegment, at))
            ids.append(*id);
    }
    appendIdsFromList(entry, "instances", "instanceUrl", at, ids);
    appendIdsFromList(entry, "buttonParameters", "publicUrl", at, ids);
    return ids;
}

// Only "rest/mods/dali/interfaces/" + line + "/devices/" + anything is a device entry.
bool isDeviceEntry(const std::string& key)
{
    if (!startsWith(key, linePrefix))
        return false;
    const QString line = QString::fromStdString(key).split(u'/').at(controlIdSegment);
    return startsWith(key, std::string(linePrefix) + line.toStdString() + "/devices/");
}

const Json& objectWithEntries(const Json& answer, const ReadPath& root)
{
    if (!answer.is_object())
        throwTypeError(root, "an object", answer);
    const auto found = answer.find(std::string(interfacesKey));
    const ReadPath interfacesPath = root.child(interfacesKey);
    if (found == answer.end())
        throwMissing(interfacesPath, "an object");
    if (!found->is_object())
        throwTypeError(interfacesPath, "an object", *found);
    for (const auto& [key, value] : found->items()) {
        if (startsWith(key, linePrefix))
            return *found;
    }
    return answer;
}

} // namespace

DaliDeviceInformationList::DaliDeviceInformationList()
    : DaliDeviceInformationList(Map())
{
}

DaliDeviceInformationList::DaliDeviceInformationList(Map deviceInformations)
    : m_deviceInformations(std::make_shared<const Map>(std::move(deviceInformations)))
{
}

DaliDeviceInformationList DaliDeviceInformationList::fromJson(const Json& answer)
{
    const ReadPath root { nullptr, "DaliDeviceInformationList" };
    Map informations;
    for (const auto& [key, entry] : objectWithEntries(answer, root).items()) {
        if (!isDeviceEntry(key))
            continue;
        const ReadPath at = root.child(key);
        if (!entry.is_object())
            throwTypeError(at, "an object", entry);
        const QStringList ids = idsOfEntry(entry, at);
        if (ids.isEmpty())
            continue;
        const DaliDeviceInformation information = readRecord<DaliDeviceInformation>(entry, at);
        for (const QString& id : ids)
            informations.insert(id, information);
    }
    return DaliDeviceInformationList(std::move(informations));
}

QString DaliDeviceInformationList::toString() const
{
    QString text = QStringLiteral("DaliDeviceInformationList(deviceInformations: {");
    bool first = true;
    for (const auto& [id, information] : *m_deviceInformations) {
        if (!first)
            text += QStringLiteral(", ");
        first = false;
        text += id + QStringLiteral(": ") + toText(information);
    }
    return text + QStringLiteral("})");
}

size_t DaliDeviceInformationList::hash(size_t seed) const
{
    // Order-free, like the equality.
    size_t combined = 0;
    for (const auto& [id, information] : *m_deviceInformations)
        combined += combineHash(::qHash(id), recordHash(information));
    return ::qHash(combined, seed);
}

} // namespace dto
