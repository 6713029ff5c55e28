#include "application/light_management/utils/device_interface_filter.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/uart_device_interface_details.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using app::DeviceInterfaceFilter;
using domain::DeviceInterface;

DeviceInterface line(const char* id, std::shared_ptr<const domain::DeviceInterfaceDetails> details)
{
    return DeviceInterface(QString::fromLatin1(id), domain::Name::withoutValidation(QString::fromLatin1(id)),
        domain::DeviceInterfaceConnectionState::connected, domain::DeviceInterfaceType::daliEthernet,
        domain::LightParameter::empty(), std::move(details), domain::InterfaceScanInformation::notInUse(),
        domain::InterfaceScanError::none, true, false);
}

DeviceInterface gateway(const char* id, const char* mac)
{
    return line(id,
        std::make_shared<const domain::EthernetDeviceInterfaceDetails>(domain::MAC(QString::fromLatin1(mac)),
            domain::IP(QStringLiteral("192.168.1.20")), domain::DaliLane::lane1));
}

QString idsOf(const DeviceInterfaceFilter::Interfaces& interfaces)
{
    QStringList ids;
    for (const DeviceInterface& deviceInterface : interfaces)
        ids.append(deviceInterface.id());
    return ids.join(u' ');
}

// A state of the overview's lists: anything with its line.
struct LineRow
{
    DeviceInterface deviceInterface;
    friend bool operator==(const LineRow&, const LineRow&) = default;
    friend size_t qHash(const LineRow& row, size_t seed = 0) { return qHash(row.deviceInterface, seed); }
};

// Letter case does not count; a part of a MAC with its separators is enough; the built-in line has no
// MAC and matches no text; the empty text keeps everything.
TEST(DeviceInterfaceFilterTest, FindsLinesByAPartOfTheirMac)
{
    const DeviceInterfaceFilter::Interfaces lines
        = { gateway("a", "0A:1B:2C:AB:00:01"), gateway("b", "0A:1B:2C:CD:00:02"),
              line("uart", std::make_shared<const domain::UartDeviceInterfaceDetails>()) };
    const struct
    {
        const char* text;
        const char* found;
    } cases[] = {
        { "ab", "a" },
        { "2c:cd", "b" },
        { "0a:1b", "a b" },
        { "ff", "" },
        { "", "a b uart" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(
            idsOf(DeviceInterfaceFilter::filterDeviceInterfaceByMac(lines, QString::fromLatin1(row.text))),
            QString::fromLatin1(row.found));
    }
    const foundation::OrderedSet<LineRow> rows = { LineRow { gateway("a", "0A:1B:2C:AB:00:01") },
        LineRow { line("uart", std::make_shared<const domain::UartDeviceInterfaceDetails>()) } };
    const auto kept = DeviceInterfaceFilter::filterDeviceInterfaceStatesByMac(rows, QStringLiteral("AB"));
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept.begin()->deviceInterface.id(), QStringLiteral("a"));
}

} // namespace
