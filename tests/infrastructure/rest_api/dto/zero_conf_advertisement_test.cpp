#include "infrastructure/rest_api/dto/zero_confs/zero_conf_advertisement.h"

#include <gtest/gtest.h>

namespace {

dto::TxtRecord txt(const char* key, const char* value)
{
    return { QString::fromUtf8(key), QString::fromUtf8(value) };
}

dto::AvahiService service(const char* type, const char* address, QList<dto::TxtRecord> records)
{
    return { .address = QString::fromUtf8(address),
        .hostname = u"h"_qs,
        .interface = u"eth0"_qs,
        .name = u"n"_qs,
        .port = 80,
        .serviceType = QString::fromUtf8(type),
        .txtRecords = std::move(records) };
}

TEST(ZeroConfAdvertisement, TakesTheFirstHttpServiceAtTheConnectedAddressElseTheTopLevel)
{
    const QList<dto::TxtRecord> topLevel { txt("serialnumber", "top") };
    struct Row
    {
        const char* name;
        QList<dto::AvahiService> services;
        const char* serial;
    };
    const Row rows[] = {
        { "no services", {}, "top" },
        { "first matching service wins",
            { service("_http._tcp", "10.0.0.5", { txt("serialnumber", "first") }),
                service("_http._tcp", "10.0.0.5", { txt("serialnumber", "second") }) },
            "first" },
        { "other type or address does not fit",
            { service("_https._tcp", "10.0.0.5", { txt("serialnumber", "type") }),
                service("_http._tcp", "10.0.0.6", { txt("serialnumber", "address") }) },
            "top" },
    };
    for (const Row& row : rows) {
        const dto::ZeroConf zeroConf { .avahiServices = row.services, .txtRecords = topLevel };
        const auto advertisement = dto::advertisementOf(zeroConf, u"10.0.0.5"_qs);
        EXPECT_EQ(advertisement.serialNumber(), QString::fromUtf8(row.serial)) << row.name;
        EXPECT_EQ(advertisement.ip(), u"10.0.0.5"_qs) << row.name;
    }
}

TEST(ZeroConfAdvertisement, WalksTheRecordsInOrder)
{
    const dto::ZeroConf zeroConf { .txtRecords = {
                                       txt("serialnumber", "A1"),
                                       txt("serialnumber", "A2"),
                                       txt("product", "QV"),
                                       txt("id", "00:11:22:33:44:55"),
                                       txt("hostname", "hall"),
                                       txt("hostnames", "ignored: only whole keys"),
                                       txt("cluster_mode", "Slave"),
                                       txt("CONFIG_STEP_1", "config_finished"),
                                       txt("CONFIG_STEP_2", "started"),
                                   } };
    const auto advertisement = dto::advertisementOf(zeroConf, u"10.0.0.5"_qs);
    EXPECT_EQ(advertisement.serialNumber(), u"A2"_qs);
    EXPECT_EQ(advertisement.product(), u"QV"_qs);
    EXPECT_EQ(advertisement.id(), u"00:11:22:33:44:55"_qs);
    EXPECT_EQ(advertisement.hostname(), u"hall"_qs);
    EXPECT_EQ(advertisement.mode(), domain::Mode::slave);
    EXPECT_EQ(advertisement.configStep(), domain::ConfigStep::configFinished)
        << "a later other value keeps it";
}

TEST(ZeroConfAdvertisement, ModeValues)
{
    const struct
    {
        const char* value;
        domain::Mode mode;
    } rows[] = {
        { "Master", domain::Mode::master },
        { "Slave", domain::Mode::slave },
        { "Auto", domain::Mode::auto_ },
        { "master", domain::Mode::unknown },
    };
    for (const auto& row : rows) {
        const dto::ZeroConf zeroConf { .txtRecords = { txt("mode", row.value) } };
        EXPECT_EQ(dto::advertisementOf(zeroConf, u"1.2.3.4"_qs).mode(), row.mode) << row.value;
    }
    const auto empty = dto::advertisementOf(dto::ZeroConf {}, u"1.2.3.4"_qs);
    EXPECT_EQ(empty.mode(), domain::Mode::unknown);
    EXPECT_EQ(empty.configStep(), domain::ConfigStep::unknown);
    EXPECT_TRUE(empty.serialNumber().isEmpty());
}

} // namespace
