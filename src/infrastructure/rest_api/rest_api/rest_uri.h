#pragma once

#include <QString>

#include <stdexcept>

namespace infra {

// An operation on one object was asked for with an empty id, which would address the whole collection.
class EmptyIdError : public std::invalid_argument
{
public:
    EmptyIdError()
        : std::invalid_argument("an object path needs a non-empty id")
    {
    }
};

// An id that a server normalising the path would read as "." or ".." and so address another object.
class DotSegmentIdError : public std::invalid_argument
{
public:
    DotSegmentIdError()
        : std::invalid_argument("an object path cannot take the id \".\" or \"..\" or hold such a segment")
    {
    }
};

// Paths of the controller's resources that carry an id, relative to the base URL. Every id is
// percent-encoded as one path segment or query value, so what it holds cannot change the path; an empty id
// throws EmptyIdError, an id in a path segment that is or holds a dot segment throws DotSegmentIdError.
namespace rest_uri {

QString lightGroupUri(const QString& group);
QString lightGroupOnOffUri(const QString& group);
QString lightGroupLevelControlUri(const QString& group);
QString lightGroupColorControlUri(const QString& group);
QString lightGroupUriForScene(const QString& group, const QString& scene);
QString lightUri(const QString& light);
QString lightsOnStateUri(const QString& light);
QString lightsLevelControlUri(const QString& light);
QString lightsIdentifyUri(const QString& light);
QString lightDeleteUri(const QString& light);
// The query item naming one device inside a batched operation: "deviceId=" + device.
QString deviceIdParameter(const QString& device);
QString sensorDetailsUri(const QString& sensor);
QString sensorsIdentifyUri(const QString& sensor);
QString sensorDeleteUri(const QString& sensor);
QString sensorsSubscribeUri(const QString& sensor);
QString switchDetailsUri(const QString& switchId);
QString switchDeleteUri(const QString& switchId);
QString switchesSubscribeUri(const QString& switchId);
QString sensorGroupUri(const QString& sensorGroup);
QString sensorGroupUriForDevice(const QString& sensorGroup, const QString& sensor);
QString taskmoduleUri(const QString& module);
QString taskmoduleUriForLink(const QString& module, const QString& link);
QString taskmoduleUriForOutput(const QString& module, const QString& output);
QString taskmoduleUriForScene(const QString& module, const QString& scene);
QString sceneDetailsUri(const QString& scene);
QString scenecallerUri(const QString& caller);
QString scenecallerUriWithSceneId(const QString& caller, const QString& scene);
QString appcallerUri(const QString& scene);
QString deviceScanUriForInterface(const QString& interfaceId);
QString daliEthernetDeleteUri(const QString& macAddress, int port);
QString projectUri(const QString& project);
QString floorUri(const QString& project, const QString& floor);
QString roomUri(const QString& project, const QString& floor, const QString& room);
QString devicePositionUri(
    const QString& project, const QString& floor, const QString& room, const QString& position);
QString userUri(const QString& userName);
QString backupNameUri(const QString& backupName);
QString backupArchiveName(const QString& backupName);

} // namespace rest_uri

} // namespace infra
