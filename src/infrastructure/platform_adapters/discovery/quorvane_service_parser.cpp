#include "infrastructure/platform_adapters/discovery/quorvane_service_parser.h"

#include <QStringDecoder>

namespace infra {
namespace {

// Serial numbers of this length and longer belong to the Apex line.
constexpr qsizetype apexSerialNumberLength = 18;

std::optional<QString> utf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

domain::Mode modeOf(const std::optional<QString>& text)
{
    if (text == QStringLiteral("Master"))
        return domain::Mode::master;
    if (text == QStringLiteral("Slave"))
        return domain::Mode::slave;
    if (text == QStringLiteral("Auto"))
        return domain::Mode::auto_;
    return domain::Mode::unknown;
}

QString hostnameFromServiceName(QString name)
{
    return name.replace(QLatin1Char('['), QLatin1Char(' '))
        .remove(QLatin1Char(']'))
        .remove(QStringLiteral("app"));
}

} // namespace

QuorvaneServiceParser::QuorvaneServiceParser(MdnsService service)
    : m_service(std::move(service))
{
    for (const auto& [key, value] : m_service.txt.value_or(QList<MdnsService::TxtEntry>())) {
        if (!value)
            continue;
        const auto keyText = utf8Text(key);
        const auto valueText = utf8Text(*value);
        if (keyText && valueText && !m_txt.contains(*keyText))
            m_txt.insert(*keyText, *valueText);
    }
}

std::optional<QString> QuorvaneServiceParser::txtValue(const QString& key) const
{
    const auto found = m_txt.constFind(key);
    if (found == m_txt.cend())
        return std::nullopt;
    return *found;
}

domain::QuorvaneAdvertisement QuorvaneServiceParser::getQuorvaneService() const
{
    const std::optional<QString> serialNumber = txtValue(QStringLiteral("serialnumber"));
    const bool apex = serialNumber && serialNumber->size() >= apexSerialNumberLength;
    domain::QuorvaneAdvertisement::Fields fields;
    fields.ip = m_service.addresses.isEmpty() ? QStringLiteral("missing ip")
                                              : m_service.addresses.first().toString();
    fields.serialNumber = serialNumber.value_or(QStringLiteral("missing sn"));
    fields.product = apex ? QStringLiteral("Quorvane Apex") : QStringLiteral("Quorvane");
    fields.id = txtValue(QStringLiteral("id")).value_or(QStringLiteral("missing id"));
    fields.hostname = txtValue(QStringLiteral("hostname"))
                          .value_or(hostnameFromServiceName(m_service.name.value_or(QString())));
    fields.mode = modeOf(txtValue(QStringLiteral("mode")));
    fields.configStep = txtValue(QStringLiteral("CONFIG_STEP")) == QStringLiteral("config_finished")
        ? domain::ConfigStep::configFinished
        : domain::ConfigStep::unknown;
    return domain::QuorvaneAdvertisement(fields);
}

} // namespace infra
