#include "infrastructure/platform_adapters/discovery/quorvane_service_parser.h"

#include <gtest/gtest.h>

using domain::ConfigStep;
using domain::Mode;
using infra::MdnsService;
using infra::QuorvaneServiceParser;

namespace {

MdnsService service(std::optional<QString> name, std::optional<QList<MdnsService::TxtEntry>> txt,
    QList<QHostAddress> addresses = { QHostAddress(QStringLiteral("127.0.0.1")) })
{
    return MdnsService { std::move(name), QStringLiteral("host.local"), std::move(addresses),
        std::move(txt) };
}

MdnsService::TxtEntry entry(const char* key, const char* value)
{
    return { QByteArray(key), QByteArray(value) };
}

struct ParserCase
{
    const char* title;
    MdnsService service;
    domain::QuorvaneAdvertisement::Fields expected;
};

class ParserTable : public ::testing::TestWithParam<ParserCase>
{
};

TEST_P(ParserTable, BuildsTheAdvertisement)
{
    const auto& row = GetParam();
    EXPECT_EQ(
        QuorvaneServiceParser(row.service).getQuorvaneService(), domain::QuorvaneAdvertisement(row.expected))
        << row.title;
}

domain::QuorvaneAdvertisement::Fields fields(QString ip, QString serial, QString product, QString id,
    QString hostname, Mode mode = Mode::unknown, ConfigStep step = ConfigStep::unknown)
{
    return { step, std::move(hostname), std::move(id), std::move(ip), mode, std::move(product),
        std::move(serial) };
}

const QString name = QStringLiteral("quorvaneapp[0A1B2C3D]");
const QString derivedHost = QStringLiteral("quorvane 0A1B2C3D");

INSTANTIATE_TEST_SUITE_P(Services, ParserTable,
    ::testing::Values(ParserCase { "all keys",
                          service(name,
                              QList<MdnsService::TxtEntry> { entry("serialnumber", "00:11:22:aa:bb:cc"),
                                  entry("id", "ID-1"), entry("hostname", "lobby"), entry("mode", "Master"),
                                  entry("CONFIG_STEP", "config_finished"), entry("product", "ignored") }),
                          fields("127.0.0.1", "00:11:22:aa:bb:cc", "Quorvane", "ID-1", "lobby", Mode::master,
                              ConfigStep::configFinished) },
        ParserCase { "no TXT data, no address", service(name, std::nullopt, {}),
            fields("missing ip", "missing sn", "Quorvane", "missing id", derivedHost) },
        ParserCase { "17-character serial number",
            service(name, QList<MdnsService::TxtEntry> { entry("serialnumber", "12345678901234567") }),
            fields("127.0.0.1", "12345678901234567", "Quorvane", "missing id", derivedHost) },
        ParserCase { "18-character serial number",
            service(name, QList<MdnsService::TxtEntry> { entry("serialnumber", "123456789012345678") }),
            fields("127.0.0.1", "123456789012345678", "Quorvane Apex", "missing id", derivedHost) },
        ParserCase { "modes compared exactly",
            service(name, QList<MdnsService::TxtEntry> { entry("mode", "master") }),
            fields("127.0.0.1", "missing sn", "Quorvane", "missing id", derivedHost) },
        ParserCase { "slave and another config step",
            service(name,
                QList<MdnsService::TxtEntry> { entry("mode", "Slave"), entry("CONFIG_STEP", "config") }),
            fields("127.0.0.1", "missing sn", "Quorvane", "missing id", derivedHost, Mode::slave) },
        ParserCase { "auto mode", service(name, QList<MdnsService::TxtEntry> { entry("mode", "Auto") }),
            fields("127.0.0.1", "missing sn", "Quorvane", "missing id", derivedHost, Mode::auto_) },
        ParserCase { "key without value and value not UTF-8 count as absent",
            service(name,
                QList<MdnsService::TxtEntry> { MdnsService::TxtEntry { "serialnumber", std::nullopt },
                    MdnsService::TxtEntry { "id", QByteArray("\xff\xfe") } }),
            fields("127.0.0.1", "missing sn", "Quorvane", "missing id", derivedHost) },
        ParserCase { "host name from a name with several brackets",
            service(QStringLiteral("quorvaneapp[a]app[b]"), QList<MdnsService::TxtEntry> {}),
            fields("127.0.0.1", "missing sn", "Quorvane", "missing id", QStringLiteral("quorvane a b")) }));

} // namespace
