/*
 * Pins the JSON form of the records that describe DALI interfaces, Ethernet gateways, their
 * firmware updates and device scans. Golden rows give a label, the JSON to read, the expected
 * printed text and the JSON expected when written back; failure rows give an input and the full
 * error message with the path to the bad value. Together they fix which keys are required, which
 * have defaults, and how an absent value is written, which differs between records. The lanes to
 * use are the exception: they are only written here, not read.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_details_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_update_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_interfaces.h"
#include "infrastructure/rest_api/dto/device_interfaces/device_scan.h"
#include "infrastructure/rest_api/dto/device_interfaces/interface_device_scan.h"
#include "infrastructure/rest_api/dto/device_interfaces/post_device_interfaces.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

// Serves both as input and as expected output, so its keys must stand in the order the writer
// uses. busShortCircuit is the text "false", not a JSON bool; the reader refuses a real bool
// there.
constexpr const char* uartLine = R"({"baseTechUrl":"rest/mods/dali/interfaces/uart__dev_ttyAPP0",)"
                                 R"("busShortCircuit":"false","connectionState":"connected",)"
                                 R"("daliInstanceType":"uart","setupInformation":"ok"})";

TEST(DaliInterfaceRecords, ReadAndWriteBack)
{
    // The keys stand in the reverse of the written order and an unknown key is added, so this
    // input passes only if members are found by name and extra ones are ignored.
    const std::string oneLine = std::string(R"({"eventSupport":{"active":true},"daliInstances":[)") + uartLine
        + R"(],"daliInstancesFoundCount":1,"daliInstancesCount":1,"unknown":3})";
    // What is written is not the input again: the unknown key is gone, the order is fixed, and
    // daliInstancesFound, absent from the input, appears as an empty array.
    const std::string oneLineWritten = std::string(R"({"daliInstancesCount":1,"daliInstancesFoundCount":1,)")
        + R"("daliInstances":[)" + uartLine + R"(],"daliInstancesFound":[],"eventSupport":{"active":true}})";
    // The counts are plain members and are not derived from the arrays. Absent arrays are read as
    // empty and written as [], while an absent eventSupport is written as null. The rows keep
    // pointers from c_str(), so the two strings above must outlive them and stay unchanged.
    const test::Golden rows[] = {
        { "counts only", R"({"daliInstancesCount":0,"daliInstancesFoundCount":0})",
            "DaliInterfaces(daliInstancesCount: 0, daliInstancesFoundCount: 0, daliInstances: [], "
            "daliInstancesFound: [], eventSupport: null)",
            R"({"daliInstancesCount":0,"daliInstancesFoundCount":0,"daliInstances":[],"daliInstancesFound":[],)"
            R"("eventSupport":null})" },
        { "one line", oneLine.c_str(),
            "DaliInterfaces(daliInstancesCount: 1, daliInstancesFoundCount: 1, daliInstances: "
            "[DaliInstance(baseTechUrl: rest/mods/dali/interfaces/uart__dev_ttyAPP0, busShortCircuit: false, "
            "connectionState: connected, daliInstanceType: uart, setupInformation: ok)], daliInstancesFound: "
            "[], "
            "eventSupport: EventSupport(active: true))",
            oneLineWritten.c_str() },
    };
    test::expectGoldens<dto::DaliInterfaces>(rows);

    // Both arrays may be absent, but one that is present must be an array, and its elements have
    // no optional setupInformation. A count of 1.0 is refused although its value is whole: the
    // check looks at the JSON number type, not the value.
    const test::FailureRow failures[] = {
        { "count missing", R"({"daliInstancesFoundCount":0})", Failure::type,
            "DaliInterfaces.daliInstancesCount: expected an integer, found nothing" },
        { "count with a fraction", R"({"daliInstancesCount":1.0,"daliInstancesFoundCount":0})", Failure::type,
            "DaliInterfaces.daliInstancesCount: expected an integer, found a real number" },
        { "short circuit as a JSON bool",
            R"({"daliInstancesCount":1,"daliInstancesFoundCount":0,"daliInstances":[{"baseTechUrl":"x",)"
            R"("busShortCircuit":false,"connectionState":"c","daliInstanceType":"uart","setupInformation":""}]})",
            Failure::type, "DaliInterfaces.daliInstances[0].busShortCircuit: expected a text, found a bool" },
        { "setup information missing",
            R"({"daliInstancesCount":1,"daliInstancesFoundCount":0,"daliInstancesFound":[{"baseTechUrl":"x",)"
            R"("busShortCircuit":"true","connectionState":"c","daliInstanceType":"uart"}]})",
            Failure::type,
            "DaliInterfaces.daliInstancesFound[0].setupInformation: expected a text, found nothing" },
        { "list not an array", R"({"daliInstancesCount":1,"daliInstancesFoundCount":0,"daliInstances":{}})",
            Failure::type, "DaliInterfaces.daliInstances: expected an array, found an object" },
    };
    test::expectFailures<dto::DaliInterfaces>(failures);
}

// Leaves out baseTechUrl and hostname, which a lane may lack. The spaces around the name are there
// to show that it is kept untrimmed.
constexpr const char* foundLane = R"({"name":" Gateway A ","currentlyInUse":false,"currentlyInUseBy":"",)"
                                  R"("ipAddress":"192.0.2.10","port":9002,"macAddress":"aa:bb:cc:00:11:22",)"
                                  R"("manualEntry":false})";

TEST(EthernetGatewayRecords, LanesReadAndWriteBack)
{
    const std::string lanes = std::string(R"({"availableInstances":[)") + foundLane
        + R"(],"interfacesInUse":[{"name":"B","currentlyInUse":true,"currentlyInUseBy":"me","ipAddress":"192.0.2.11",)"
        + R"("port":9001,"macAddress":"AA:BB:CC:00:11:23","manualEntry":true,"baseTechUrl":"rest/mods/dali/interfaces/e1",)"
        + R"("hostname":"gw-b"}]})";
    // For the found lane the two absent members come back as empty texts, not as null or missing
    // keys, so a reader of the written form cannot tell absent from empty. The MAC addresses keep
    // the letter case they came with, lower case in one lane and upper case in the other.
    const std::string lanesWritten = std::string(R"({"availableInstances":[{"name":" Gateway A ",)")
        + R"("currentlyInUse":false,"currentlyInUseBy":"","ipAddress":"192.0.2.10","port":9002,)"
        + R"("macAddress":"aa:bb:cc:00:11:22","manualEntry":false,"baseTechUrl":"","hostname":""}],)"
        + R"("interfacesInUse":[{"name":"B","currentlyInUse":true,"currentlyInUseBy":"me","ipAddress":"192.0.2.11",)"
        + R"("port":9001,"macAddress":"AA:BB:CC:00:11:23","manualEntry":true,"baseTechUrl":"rest/mods/dali/interfaces/e1",)"
        + R"("hostname":"gw-b"}],"eventSupport":null})";
    // In the printed text "name:  Gateway A ," has two spaces after the colon: one is the
    // separator, the other belongs to the name. Rewrapping these literals must not drop either of
    // them, nor the space before the comma.
    const test::Golden rows[] = {
        { "empty", R"({"availableInstances":[],"interfacesInUse":[]})",
            "DaliEthernetInterfaceDetailsList(availableInstances: [], interfacesInUse: [], eventSupport: "
            "null)",
            R"({"availableInstances":[],"interfacesInUse":[],"eventSupport":null})" },
        { "found and used lanes", lanes.c_str(),
            "DaliEthernetInterfaceDetailsList(availableInstances: [DaliEthernetInterfaceDetails(name:  "
            "Gateway A , "
            "currentlyInUse: false, currentlyInUseBy: , ipAddress: 192.0.2.10, port: 9002, macAddress: "
            "aa:bb:cc:00:11:22, manualEntry: false, baseTechUrl: , hostname: )], interfacesInUse: "
            "[DaliEthernetInterfaceDetails(name: B, currentlyInUse: true, currentlyInUseBy: me, ipAddress: "
            "192.0.2.11, port: 9001, macAddress: AA:BB:CC:00:11:23, manualEntry: true, baseTechUrl: "
            "rest/mods/dali/interfaces/e1, hostname: gw-b)], eventSupport: null)",
            lanesWritten.c_str() },
    };
    test::expectGoldens<dto::DaliEthernetInterfaceDetailsList>(rows);

    // Unlike the arrays of DaliInterfaces, interfacesInUse must be present even when no lane is in
    // use; an empty array is the way to say so. hostname may be absent, but a value of another
    // type is refused and not replaced by the default. Numbers and flags given as text are not
    // converted: "9001" is no port and "no" is no bool.
    const test::FailureRow failures[] = {
        { "no lanes in use", R"({"availableInstances":[]})", Failure::type,
            "DaliEthernetInterfaceDetailsList.interfacesInUse: expected an array, found nothing" },
        { "port as text",
            R"({"availableInstances":[{"name":"A","currentlyInUse":false,"currentlyInUseBy":"","ipAddress":"i",)"
            R"("port":"9001","macAddress":"m","manualEntry":false}],"interfacesInUse":[]})",
            Failure::type,
            "DaliEthernetInterfaceDetailsList.availableInstances[0].port: expected an integer, found a "
            "text" },
        { "host name of another type",
            R"({"availableInstances":[],"interfacesInUse":[{"name":"A","currentlyInUse":false,"currentlyInUseBy":"",)"
            R"("ipAddress":"i","port":9001,"macAddress":"m","manualEntry":false,"hostname":5}]})",
            Failure::type,
            "DaliEthernetInterfaceDetailsList.interfacesInUse[0].hostname: expected a text, found an "
            "integer" },
        { "in-use flag as text",
            R"({"availableInstances":[{"name":"A","currentlyInUse":"no","currentlyInUseBy":"","ipAddress":"i",)"
            R"("port":9001,"macAddress":"m","manualEntry":false}],"interfacesInUse":[]})",
            Failure::type,
            "DaliEthernetInterfaceDetailsList.availableInstances[0].currentlyInUse: expected a bool, found a "
            "text" },
    };
    test::expectFailures<dto::DaliEthernetInterfaceDetailsList>(failures);
}

TEST(EthernetGatewayRecords, UpdateStateReadAndWriteBack)
{
    // The first gateway lacks updateSuccessfull and progress, which become false and -1; the -1
    // keeps a missing progress apart from a reported 0. Writing makes both defaults explicit. An
    // empty eventSupport object is read as active: false, whereas a missing one stays null, as the
    // second row shows. The key is spelled updateSuccessfull in the JSON too, so correcting the
    // spelling on one side would make the reader miss it and fall back to false.
    const test::Golden rows[] = {
        { "gateway without progress",
            R"({"gateways":[{"hardware":"2","ip":"192.0.2.10","isConnected":true,"name":"GW","updatePossible":true,)"
            R"("version":"1.2"}],"firmwares":[{"newestVersion":"1.3","hardwareMajor":"2"}],"eventSupport":{}})",
            "DaliEthernetInterfaceUpdateList(firmwares: [DaliEthernetInterfaceUpdateFirmware(hardwareMajor: "
            "2, "
            "newestVersion: 1.3)], gateways: [DaliEthernetInterfaceUpdateGateway(hardware: 2, ip: "
            "192.0.2.10, "
            "isConnected: true, name: GW, updatePossible: true, version: 1.2, updateSuccessfull: false, "
            "progress: "
            "-1)], eventSupport: EventSupport(active: false))",
            R"({"firmwares":[{"hardwareMajor":"2","newestVersion":"1.3"}],"gateways":[{"hardware":"2",)"
            R"("ip":"192.0.2.10","isConnected":true,"name":"GW","updatePossible":true,"version":"1.2",)"
            R"("updateSuccessfull":false,"progress":-1}],"eventSupport":{"active":false}})" },
        { "updated gateway",
            R"({"firmwares":[],"gateways":[{"hardware":"2","ip":"i","isConnected":false,"name":"GW",)"
            R"("updatePossible":false,"version":"1.3","updateSuccessfull":true,"progress":100}]})",
            "DaliEthernetInterfaceUpdateList(firmwares: [], gateways: "
            "[DaliEthernetInterfaceUpdateGateway(hardware: "
            "2, ip: i, isConnected: false, name: GW, updatePossible: false, version: 1.3, updateSuccessfull: "
            "true, "
            "progress: 100)], eventSupport: null)",
            R"({"firmwares":[],"gateways":[{"hardware":"2","ip":"i","isConnected":false,"name":"GW",)"
            R"("updatePossible":false,"version":"1.3","updateSuccessfull":true,"progress":100}],"eventSupport":null})" },
    };
    test::expectGoldens<dto::DaliEthernetInterfaceUpdateList>(rows);

    // A default covers a missing key, not a wrong type: progress 50.5 is neither rounded nor
    // replaced by -1, and the text "true" is not taken as a flag.
    const test::FailureRow failures[] = {
        { "no firmwares", R"({"gateways":[]})", Failure::type,
            "DaliEthernetInterfaceUpdateList.firmwares: expected an array, found nothing" },
        { "progress as real",
            R"({"firmwares":[],"gateways":[{"hardware":"2","ip":"i","isConnected":false,"name":"GW",)"
            R"("updatePossible":false,"version":"1","progress":50.5}]})",
            Failure::type,
            "DaliEthernetInterfaceUpdateList.gateways[0].progress: expected an integer, found a real "
            "number" },
        { "success flag as text",
            R"({"firmwares":[],"gateways":[{"hardware":"2","ip":"i","isConnected":false,"name":"GW",)"
            R"("updatePossible":false,"version":"1","updateSuccessfull":"true"}]})",
            Failure::type,
            "DaliEthernetInterfaceUpdateList.gateways[0].updateSuccessfull: expected a bool, found a text" },
    };
    test::expectFailures<dto::DaliEthernetInterfaceUpdateList>(failures);
}

// Both lanes have the same MAC address and differ by port, so entries must not be merged by MAC
// address. The member called interfaces is written under the key ethernetDevicesToUse.
TEST(EthernetGatewayRecords, LanesToUseAreWrittenInOrderWithTheAddressOnlyWhenGiven)
{
    // Designated initializers must follow the order in which the members are declared, so
    // reordering the struct breaks this code at compile time. The first lane sets no ipAddress,
    // and its key is then left out, not written as null or as an empty text.
    const dto::PostDeviceInterfaces body { .interfaces
        = {
            dto::PostDeviceInterface { .macAddress = "AA:BB:CC:00:11:22", .port = 9001 },
            dto::PostDeviceInterface {
                .macAddress = "AA:BB:CC:00:11:22", .port = 9002, .ipAddress = "192.0.2.10" },
        } };
    EXPECT_EQ(dto::toJson(body).dump(),
        R"({"ethernetDevicesToUse":[{"macAddress":"AA:BB:CC:00:11:22","port":9001},)"
        R"({"macAddress":"AA:BB:CC:00:11:22","port":9002,"ipAddress":"192.0.2.10"}]})");
    // With no lanes the key is still written, with an empty array.
    EXPECT_EQ(dto::toJson(dto::PostDeviceInterfaces {}).dump(), R"({"ethernetDevicesToUse":[]})");
}

TEST(DeviceScanRecords, ReadAndWriteBack)
{
    // This input already has the written key order, so it must come back character for character.
    // doubleAddressingDetected and doubleAddressingDetection differ by a few letters; giving them
    // opposite values makes a mix-up of the two visible.
    const test::Golden lineRows[] = {
        { "partial search running",
            R"({"active":true,"foundDevices":3,"mode":"partialscan","progress":40,"specificDeviceCount":)"
            R"({"lights":2,"sensors":1,"switches":0},"doubleAddressingDetected":false,"doubleAddressingDetection":true})",
            "InterfaceDeviceScan(active: true, foundDevices: 3, mode: partialscan, progress: 40, "
            "specificDeviceCount: "
            "SpecificDeviceCount(lights: 2, sensors: 1, switches: 0), doubleAddressingDetected: false, "
            "doubleAddressingDetection: true)",
            R"({"active":true,"foundDevices":3,"mode":"partialscan","progress":40,"specificDeviceCount":)"
            R"({"lights":2,"sensors":1,"switches":0},"doubleAddressingDetected":false,"doubleAddressingDetection":true})" },
    };
    test::expectGoldens<dto::InterfaceDeviceScan>(lineRows);

    // Absent values are handled in two ways here. eventSupport and
    // unresolvedDoubleAddressingDetected print as null and their keys are left out when written,
    // unlike in DaliInterfaces, where an absent eventSupport is written as null. A missing
    // busScanTime becomes 0 and is written as 0. The first row therefore comes back unchanged,
    // while the second gains "busScanTime":0 and has its keys put in the fixed order.
    const test::Golden overviewRows[] = {
        { "no items, optional keys absent",
            R"({"active":false,"itemCount":0,"items":[],"mode":"FullScan","order":"o","specificDeviceCount":)"
            R"({"lights":0,"sensors":0,"switches":0}})",
            "DeviceScan(active: false, itemCount: 0, items: [], mode: FullScan, order: o, "
            "specificDeviceCount: "
            "SpecificDeviceCount(lights: 0, sensors: 0, switches: 0), eventSupport: null, "
            "unresolvedDoubleAddressingDetected: null)",
            R"({"active":false,"itemCount":0,"items":[],"mode":"FullScan","order":"o","specificDeviceCount":)"
            R"({"lights":0,"sensors":0,"switches":0}})" },
        { "one line, item without scan time",
            R"({"unresolvedDoubleAddressingDetected":true,"eventSupport":{"active":true},"active":true,"itemCount":1,)"
            R"("items":[{"id":"i1","isStarted":true,"progress":12,"url":"rest/mods/dali/interfaces/dali1/busscan"}],)"
            R"("mode":"m","order":"o","specificDeviceCount":{"lights":1,"sensors":0,"switches":0}})",
            "DeviceScan(active: true, itemCount: 1, items: [Item(id: i1, isStarted: true, progress: 12, url: "
            "rest/mods/dali/interfaces/dali1/busscan, busScanTime: 0)], mode: m, order: o, "
            "specificDeviceCount: "
            "SpecificDeviceCount(lights: 1, sensors: 0, switches: 0), eventSupport: EventSupport(active: "
            "true), "
            "unresolvedDoubleAddressingDetected: true)",
            R"({"active":true,"itemCount":1,"items":[{"id":"i1","isStarted":true,"progress":12,)"
            R"("url":"rest/mods/dali/interfaces/dali1/busscan","busScanTime":0}],"mode":"m","order":"o",)"
            R"("specificDeviceCount":{"lights":1,"sensors":0,"switches":0},"eventSupport":{"active":true},)"
            R"("unresolvedDoubleAddressingDetected":true})" },
    };
    test::expectGoldens<dto::DeviceScan>(overviewRows);

    // 4e1 equals 40, but a number written with an exponent is parsed as a real and refused like
    // one with a fraction. The nested counts are required one by one, and the error path runs
    // through specificDeviceCount to the missing member.
    const test::FailureRow lineFailures[] = {
        { "double addressing detection missing",
            R"({"active":true,"foundDevices":3,"mode":"x","progress":40,"specificDeviceCount":)"
            R"({"lights":2,"sensors":1,"switches":0},"doubleAddressingDetected":false})",
            Failure::type, "InterfaceDeviceScan.doubleAddressingDetection: expected a bool, found nothing" },
        { "progress with an exponent",
            R"({"active":true,"foundDevices":3,"mode":"x","progress":4e1,"specificDeviceCount":)"
            R"({"lights":2,"sensors":1,"switches":0},"doubleAddressingDetected":false,"doubleAddressingDetection":true})",
            Failure::type, "InterfaceDeviceScan.progress: expected an integer, found a real number" },
        { "count of switches missing",
            R"({"active":true,"foundDevices":3,"mode":"x","progress":4,"specificDeviceCount":)"
            R"({"lights":2,"sensors":1},"doubleAddressingDetected":false,"doubleAddressingDetection":true})",
            Failure::type,
            "InterfaceDeviceScan.specificDeviceCount.switches: expected an integer, found nothing" },
    };
    test::expectFailures<dto::InterfaceDeviceScan>(lineFailures);

    // items is required even when itemCount is 0. The other two rows give optional members a value
    // of the wrong type: being optional does not let the text "no" pass as an absent flag, nor "3"
    // as a scan time.
    const test::FailureRow overviewFailures[] = {
        { "items missing",
            R"({"active":false,"itemCount":0,"mode":"m","order":"o","specificDeviceCount":)"
            R"({"lights":0,"sensors":0,"switches":0}})",
            Failure::type, "DeviceScan.items: expected an array, found nothing" },
        { "double addressing flag as text",
            R"({"active":false,"itemCount":0,"items":[],"mode":"m","order":"o","specificDeviceCount":)"
            R"({"lights":0,"sensors":0,"switches":0},"unresolvedDoubleAddressingDetected":"no"})",
            Failure::type, "DeviceScan.unresolvedDoubleAddressingDetected: expected a bool, found a text" },
        { "scan time as text",
            R"({"active":true,"itemCount":1,"items":[{"id":"i","isStarted":true,"progress":1,"url":"u",)"
            R"("busScanTime":"3"}],"mode":"m","order":"o","specificDeviceCount":{"lights":0,"sensors":0,"switches":0}})",
            Failure::type, "DeviceScan.items[0].busScanTime: expected an integer, found a text" },
    };
    test::expectFailures<dto::DeviceScan>(overviewFailures);
}

} // namespace
