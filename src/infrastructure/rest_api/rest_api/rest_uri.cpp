/*
 * Builds the relative request paths from fixed prefixes and the ids that callers pass in. An id
 * that becomes part of the path goes through segment, and one that becomes a query value goes
 * through queryValue; both end in encoded, so an empty id throws before a path exists. Longer
 * paths are built by calling the shorter ones, which means a room path has also checked its
 * project and floor. New functions should insert ids through these helpers and not append them
 * raw.
 */
#include "infrastructure/rest_api/rest_api/rest_uri.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace infra::rest_uri {
namespace {

// An empty id would leave just the prefix, which addresses the collection and not one object, so
// it throws instead. Characters listed in `keep` stay unencoded.
QString encoded(const QString& id, const QByteArray& keep = {})
{
    if (id.isEmpty())
        throw EmptyIdError();
    // Percent-encoding yields pure ASCII, so Latin-1 loses nothing: "a b/c" becomes "a%20b%2Fc".
    return QString::fromLatin1(QUrl::toPercentEncoding(id, keep));
}

// Servers may decode "%2F" and "%5C" before they resolve "." and ".." segments.
bool holdsDotSegment(const QString& id)
{
    // The pattern matches a slash or a backslash; being static, it is built once.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = id.split(separators);
    // Only whole parts count: "a/../b" splits into "a", ".." and "b" and is caught, while "a..b"
    // is a single part and passes.
    return std::any_of(
        parts.cbegin(), parts.cend(), [](const QString& part) { return part == u"." || part == u".."; });
}

// One path segment: nothing of the id may act as "/", "?" or "&", nor as a dot segment.
QString segment(const QString& id)
{
    // Has to look at the raw id, since encoding turns the separators into "%2F" and "%5C", where
    // the split would no longer find them. Encoding alone does not help against "..", because dots
    // are left as they are.
    if (holdsDotSegment(id))
        throw DotSegmentIdError();
    return encoded(id);
}

// One query value; colons stay readable (MAC addresses).
QString queryValue(const QString& id)
{
    // Everything else that is reserved is still encoded: "a:b&c" becomes "a:b%26c", so it cannot
    // start another parameter.
    return encoded(id, QByteArrayLiteral(":"));
}

// These prefixes end in a slash, so a segment can follow directly.
const QString groups = QStringLiteral("rest/devices/lights/groups/");
const QString lights = QStringLiteral("rest/devices/lights/");
const QString sensors = QStringLiteral("rest/devices/controls/sensors/");
const QString switches = QStringLiteral("rest/devices/controls/switches/");
const QString taskmodules = QStringLiteral("rest/devices/taskmodules/");

} // namespace

QString lightGroupUri(const QString& group)
{
    return groups + segment(group);
}

QString lightGroupOnOffUri(const QString& group)
{
    return lightGroupUri(group) + QStringLiteral("/onoff");
}

QString lightGroupLevelControlUri(const QString& group)
{
    return lightGroupUri(group) + QStringLiteral("/levelcontrol");
}

QString lightGroupColorControlUri(const QString& group)
{
    return lightGroupUri(group) + QStringLiteral("/colorcontrol");
}

QString lightGroupUriForScene(const QString& group, const QString& scene)
{
    // Group "5" and scene "a&b" give "rest/devices/lights/groups/5?sceneId=a%26b".
    return lightGroupUri(group) + QStringLiteral("?sceneId=") + queryValue(scene);
}

QString lightUri(const QString& light)
{
    return lights + segment(light);
}

QString lightsOnStateUri(const QString& light)
{
    return lightUri(light) + QStringLiteral("/onoff");
}

QString lightsLevelControlUri(const QString& light)
{
    return lightUri(light) + QStringLiteral("/levelcontrol");
}

QString lightsIdentifyUri(const QString& light)
{
    return lightUri(light) + QStringLiteral("/identify");
}

QString deviceIdParameter(const QString& device)
{
    // Just the parameter, without a path or a leading "?" or "&"; the caller has to join it.
    return QStringLiteral("deviceId=") + queryValue(device);
}

QString lightDeleteUri(const QString& light)
{
    // Addresses the collection without a trailing slash and names the light in the query, so the
    // `lights` prefix does not fit here.
    return QStringLiteral("rest/devices/lights?deviceId=") + queryValue(light);
}

QString sensorDetailsUri(const QString& sensor)
{
    return sensors + segment(sensor);
}

QString sensorsIdentifyUri(const QString& sensor)
{
    return sensorDetailsUri(sensor) + QStringLiteral("/identify");
}

QString sensorDeleteUri(const QString& sensor)
{
    return QStringLiteral("rest/devices/controls/sensors?deviceId=") + queryValue(sensor);
}

QString sensorsSubscribeUri(const QString& sensor)
{
    // The path already has a query, so a further parameter would have to be joined with "&".
    return sensorDetailsUri(sensor) + QStringLiteral("/event?subscribe");
}

QString switchDetailsUri(const QString& switchId)
{
    return switches + segment(switchId);
}

QString switchDeleteUri(const QString& switchId)
{
    return QStringLiteral("rest/devices/controls/switches?deviceId=") + queryValue(switchId);
}

QString switchesSubscribeUri(const QString& switchId)
{
    return switchDetailsUri(switchId) + QStringLiteral("/event?subscribe");
}

QString sensorGroupUri(const QString& sensorGroup)
{
    return QStringLiteral("rest/devices/controls/sensors/groups/") + segment(sensorGroup);
}

QString sensorGroupUriForDevice(const QString& sensorGroup, const QString& sensor)
{
    return sensorGroupUri(sensorGroup) + QStringLiteral("?deviceId=") + queryValue(sensor);
}

QString taskmoduleUri(const QString& module)
{
    return taskmodules + segment(module);
}

QString taskmoduleUriForLink(const QString& module, const QString& link)
{
    // The module is checked as a path segment and the link as a query value, so an empty id in
    // either place throws.
    return taskmoduleUri(module) + QStringLiteral("?linkId=") + queryValue(link);
}

QString taskmoduleUriForOutput(const QString& module, const QString& output)
{
    return taskmoduleUri(module) + QStringLiteral("?outputId=") + queryValue(output);
}

QString taskmoduleUriForScene(const QString& module, const QString& scene)
{
    return taskmoduleUri(module) + QStringLiteral("?sceneId=") + queryValue(scene);
}

QString sceneDetailsUri(const QString& scene)
{
    return QStringLiteral("rest/devices/scenes/") + segment(scene);
}

QString scenecallerUri(const QString& caller)
{
    return QStringLiteral("rest/devices/scenes/scenecallers/") + segment(caller);
}

QString scenecallerUriWithSceneId(const QString& caller, const QString& scene)
{
    return scenecallerUri(caller) + QStringLiteral("?sceneId=") + queryValue(scene);
}

QString appcallerUri(const QString& scene)
{
    // Here "appcaller" is a fixed segment, and only the scene varies.
    return QStringLiteral("rest/devices/scenes/scenecallers/appcaller?sceneId=") + queryValue(scene);
}

QString deviceScanUriForInterface(const QString& interfaceId)
{
    return QStringLiteral("rest/mods/dali/interfaces/") + segment(interfaceId) + QStringLiteral("/busscan");
}

QString daliEthernetDeleteUri(const QString& macAddress, int port)
{
    // The port is an int, so its decimal text needs no encoding; its range is not checked here.
    return QStringLiteral("rest/mods/dali/ethernet?macAddress=") + queryValue(macAddress)
        + QStringLiteral("&port=") + QString::number(port);
}

QString projectUri(const QString& project)
{
    return QStringLiteral("rest/devices/structures/") + segment(project);
}

QString floorUri(const QString& project, const QString& floor)
{
    // The slash is added here because projectUri ends without one: project "p" and floor "f" give
    // "rest/devices/structures/p/f".
    return projectUri(project) + u'/' + segment(floor);
}

QString roomUri(const QString& project, const QString& floor, const QString& room)
{
    return floorUri(project, floor) + u'/' + segment(room);
}

QString devicePositionUri(
    const QString& project, const QString& floor, const QString& room, const QString& position)
{
    // Unlike the levels above it, the position is not a further segment but a query value on its
    // room's path.
    return roomUri(project, floor, room) + QStringLiteral("?devicePositionId=") + queryValue(position);
}

QString userUri(const QString& userName)
{
    // A name such as "a/b" stays one segment, "a%2Fb".
    return QStringLiteral("rest/system/users/") + segment(userName);
}

QString backupNameUri(const QString& backupName)
{
    return QStringLiteral("rest/system/backup?backupName=") + queryValue(backupName);
}

QString backupArchiveName(const QString& backupName)
{
    // Returns a whole request path with its query, not a bare archive name.
    return QStringLiteral("rest/system/backup/archive?backupName=") + queryValue(backupName);
}

} // namespace infra::rest_uri
