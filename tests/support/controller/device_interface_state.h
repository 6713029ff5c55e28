#pragma once

#include "support/controller/resource_store.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace test {

class SimulatedController;

// The DALI lines and Ethernet DALI gateways of the simulated controller and how their scans and updates
// go on.
//
// Bus scans: a PUT of a line's "busscan" with "active" true starts its scan at progress 0; every later read
// of that "busscan" or of "rest/devices/devicescan" moves each running scan one step on, to 40 and then to
// 100, where it ends: the line's record turns inactive and its item in the scan list "isStarted" false.
//
// Gateway update: a POST of "rest/mods/dali/ethernet/update?update" starts the script; each later read of
// the update list answers the next frame of gateways, the last one for ever.
//
// The apex controller's view (presentApexGateways): the gateway "Gateway hall" (MAC 0A:1B:2C:3D:4E:5F, IP
// 192.0.2.21) serves the line "eth_hall_9001" on port 9001 and offers port 9002; the gateway "Gateway
// office" (MAC 0A:1B:2C:3D:4E:60, IP 192.0.2.22) serves the line "eth_office_9001". Both are connected and
// can be updated; their scripted update takes them offline, brings the hall gateway back with
// "updateSuccessfull", then the office gateway.
//
// A POST of "rest/mods/dali/ethernet" puts each lane of its "ethernetDevicesToUse" into use: the lane is
// listed among the lanes in use and serves a new line "eth_" + MAC (lower case, no colons) + "_" + port.
class DeviceInterfaceState : public QObject
{
    Q_OBJECT

public:
    using Json = ResourceStore::Json;

    // The state installed by installDeviceInterfaceResources.
    static DeviceInterfaceState& of(SimulatedController& controller);

    explicit DeviceInterfaceState(SimulatedController& controller);

    // The routes, which win over the generic write behaviour, and the single serial line "line1".
    void install();
    void presentApexGateways();
    // The serial lines "line1" and "line2" in place of the lines there were, each with its broadcast light
    // ("b1", "b2": technology device id "16bit254").
    void presentSerialLines();
    // The gateway lists the update list answers after the update was ordered.
    void scriptGatewayUpdate(QList<Json> frames);

    static Json gateway(const char* name, const char* ip, bool connected, bool updated = false);
    // A line of the lines' list, of the type "uart" or "ethernet".
    static Json line(const char* id, const char* type);
    // A line's bus scan, not running.
    static Json lineScan(const char* mode, int progress, int lights, int sensors, int switches);
    // A gateway's lane; in use by the line `lineId` unless that is empty.
    static Json gatewayLane(const char* name, const char* mac, const char* ip, int port, const char* lineId);

private:
    ResourceStore& store();
    SimulatedReply startScan(const QString& lineId, const QByteArray& body);
    SimulatedReply readLineScan(const QString& lineId);
    SimulatedReply readScanList();
    void advance(const QString& lineId);
    void setItem(const QString& lineId, bool started, int progress);
    SimulatedReply readUpdates();
    SimulatedReply useGateways(const QByteArray& body);
    void addBroadcastLight(const QString& lightId, const QString& lineId);

    SimulatedController& m_controller;
    // Line id: index of its scan's current step.
    QHash<QString, int> m_runningScans;
    QList<Json> m_updateScript;
    // Frames answered since the update was ordered; none before.
    std::optional<qsizetype> m_updateFrame;
};

} // namespace test
