#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/uart_device_interface_details.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/zero_pause.h"
#include "structure_session_fixture.h"

#include <gtest/gtest.h>

namespace {

using test::light_management::idsOf;

// "lines eth_0a1b2c_9001 of eth_0a1b2c_9001 | eth_0a1b2c_9001 14, lane 0" (shown, then loaded, then the
// counts), with the error after a failed load.
QString interfaceSheetLine(const app::DeviceInterfaceSideSheetState& state)
{
    const auto ids = [](const auto& lines) {
        return idsOf(lines, [](const domain::DeviceInterface& line) { return line.id(); });
    };
    QStringList counts;
    for (const auto& [id, count] : state.lightCountOfInterfaceWithId)
        counts.append(id + u' ' + QString::number(count));
    QString line = QStringLiteral("lines ") + ids(state.filteredDeviceInterfaces) + QStringLiteral(" of ")
        + ids(state.unfilteredDeviceInterfaces) + QStringLiteral(" | ") + counts.join(QStringLiteral(", "));
    if (state.loadError)
        line += QStringLiteral(" | ") + domain::toText(*state.loadError);
    return line;
}

using Json = test::ResourceStore::Json;

domain::DeviceInterface line(
    const char* id, std::shared_ptr<const domain::DeviceInterfaceDetails> details, bool inUse)
{
    return domain::DeviceInterface(QString::fromLatin1(id),
        domain::Name::withoutValidation(QString::fromLatin1(id)),
        domain::DeviceInterfaceConnectionState::connected, domain::DeviceInterfaceType::daliEthernet,
        domain::LightParameter::empty(), std::move(details), domain::InterfaceScanInformation::notInUse(),
        domain::InterfaceScanError::none, inUse, false);
}

// The controller's two lines as a gateway-aware repository would give them: the Ethernet line in use, the
// serial line not. Its answer comes after a pause, or fails as a refused read.
class TwoLines : public domain::DeviceInterfaceRepository
{
public:
    QCoro::Task<foundation::OrderedSet<domain::DeviceInterface>> findAll() override
    {
        co_await foundation::zeroPause();
        if (fails)
            throw domain::DomainErrorException(domain::DomainError::technicalError);
        co_return foundation::OrderedSet<domain::DeviceInterface> {
            line("eth_0a1b2c_9001",
                std::make_shared<const domain::EthernetDeviceInterfaceDetails>(
                    domain::MAC(u"0A:1B:2C:AB:4E:5F"_qs), domain::IP(u"192.0.2.21"_qs),
                    domain::DaliLane::lane1),
                true),
            line("uart__dev_ttyAPP0", std::make_shared<const domain::UartDeviceInterfaceDetails>(), false)
        };
    }
    QCoro::Task<foundation::OrderedSet<domain::DeviceInterface>> findByIds(
        foundation::OrderedSet<QString>) override
    {
        co_return {};
    }
    void invalidate() override { }

    bool fails = false;
};

// The session's devices, where the Ethernet line carries 12 lights and 2 virtual lights.
class DeviceInterfaceSideSheetTest : public test::light_management::StructureSessionFixture
{
protected:
    DeviceInterfaceSideSheetTest()
        : StructureSessionFixture(false)
    {
    }

    void installInstallation() override
    {
        StructureSessionFixture::installInstallation();
        addLights(8);
        addVirtualLight();
    }

    std::shared_ptr<app::DeviceInterfaceSideSheetCubit> sheet(const std::shared_ptr<TwoLines>& lines)
    {
        auto created = std::make_shared<app::DeviceInterfaceSideSheetCubit>(
            lines, get<domain::PhysicalDeviceRepository>(), get<domain::VirtualLightRepository>());
        log.watch(QStringLiteral("sheet"), *created, interfaceSheetLine);
        return created;
    }

    // Copies of the light l7 on the Ethernet line, l30 onwards.
    void addLights(int count)
    {
        auto& store = controller->resources();
        Json list = *store.get(QStringLiteral("rest/devices/lights"));
        const Json light = *store.get(QStringLiteral("rest/devices/lights/l7"));
        const QString line = QStringLiteral("rest/mods/dali/interfaces/eth_0a1b2c_9001/devices/");
        const Json dali = *store.get(line + u'7');
        for (int index = 0; index < count; ++index) {
            const std::string id = "l" + std::to_string(30 + index);
            const std::string address = std::to_string(30 + index);
            Json copy = light;
            copy["id"] = id;
            copy["url"] = "rest/devices/lights/" + id;
            copy["technologyInfo"]["url"] = line.toStdString() + address;
            copy["technologyInfo"]["deviceId"] = address;
            store.set(QString::fromStdString(copy["url"].get<std::string>()), copy);
            list["devices"].push_back(copy);
            Json record = dali;
            record["daliAddress"]["address"] = 30 + index;
            record["publicUrl"] = copy["url"];
            store.set(line + QString::fromStdString(address), record);
        }
        list["deviceCount"] = list["devices"].size();
        store.set(QStringLiteral("rest/devices/lights"), list);
    }

    // A second virtual light over the channels of v1.
    void addVirtualLight()
    {
        auto& store = controller->resources();
        Json list = *store.get(QStringLiteral("rest/devices/lights"));
        Json copy = *store.get(QStringLiteral("rest/devices/lights/v1"));
        copy["id"] = "v2";
        copy["url"] = "rest/devices/lights/v2";
        store.set(QStringLiteral("rest/devices/lights/v2"), copy);
        list["devices"].push_back(copy);
        list["deviceCount"] = list["devices"].size();
        store.set(QStringLiteral("rest/devices/lights"), list);
    }
};

// The sheet lists the lines in use and counts the lights of every line; a search typed before the lines
// arrive applies to them, letter case aside, and clearing it shows all lines in use again.
TEST_F(DeviceInterfaceSideSheetTest, ListsLinesInUseWithTheirLightCounts)
{
    const auto created = sheet(std::make_shared<TwoLines>());
    created->applyDeviceInterfaceFilter(QStringLiteral("ab"));
    settle();
    created->applyDeviceInterfaceFilter(QStringLiteral("ff"));
    created->applyDeviceInterfaceFilter(QString());
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("sheet: ")),
        QStringList({ "sheet: lines  of  | ",
            "sheet: lines eth_0a1b2c_9001 of eth_0a1b2c_9001 | eth_0a1b2c_9001 14, uart__dev_ttyAPP0 2",
            "sheet: lines  of eth_0a1b2c_9001 | eth_0a1b2c_9001 14, uart__dev_ttyAPP0 2",
            "sheet: lines eth_0a1b2c_9001 of eth_0a1b2c_9001 | eth_0a1b2c_9001 14, uart__dev_ttyAPP0 2" }));
}

// A failed read of the lines leaves the sheet empty with the error.
TEST_F(DeviceInterfaceSideSheetTest, AFailedLoadKeepsTheError)
{
    auto lines = std::make_shared<TwoLines>();
    lines->fails = true;
    const auto created = sheet(lines);
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("sheet: ")),
        QStringList({ "sheet: lines  of  | ", "sheet: lines  of  |  | DomainError.technicalError" }));
}

} // namespace
