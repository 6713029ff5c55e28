#include "infrastructure/firmware_update/firmware_version_parser.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/rest_api/dto/system_info/system_firmware_edition.h"
#include "misc/logger.h"

#include <QRegularExpression>

namespace infra {
namespace {

const QString kSection = QStringLiteral("firmware update");

std::optional<int> numberOf(const QRegularExpressionMatch& match, int group)
{
    if (!match.hasCaptured(group))
        return 0;
    bool ok = false;
    const int value = match.captured(group).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

domain::FirmwareVersion FirmwareVersionParser::parse(domain::FirmwareEdition edition, const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"((\d+)\.(\d+)\.(\d+)(-rc(\d+)(_(\d+))?)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return domain::FirmwareVersion::invalid();
    const auto major = numberOf(match, 1);
    const auto minor = numberOf(match, 2);
    const auto patch = numberOf(match, 3);
    const auto rc = numberOf(match, 5);
    const auto build = numberOf(match, 7);
    // A number beyond the integer range is no version the controller can have.
    if (!major || !minor || !patch || !rc || !build)
        return domain::FirmwareVersion::invalid();
    return domain::FirmwareVersion({
        .edition = edition,
        .major = *major,
        .minor = *minor,
        .patch = *patch,
        .rc = *rc,
        .build = *build,
        .buildKind = text.contains(u"dev") ? QStringLiteral("dev") : QStringLiteral("std"),
    });
}

domain::FirmwareVersion FirmwareVersionParser::fromFirmwareStrings(
    domain::FirmwareEdition edition, const QString& text)
{
    const domain::FirmwareVersion version = parse(edition, text);
    foundation::log(QStringLiteral("Parsed firmware version: ") + version.toString(),
        foundation::LogLevel::verbose, kSection);
    return version;
}

domain::FirmwareVersion FirmwareVersionParser::fromSystemInformation(
    const dto::SystemInformation& information)
{
    if (!information.operatingSystem || !information.operatingSystem->version)
        throw domain::DomainErrorException(domain::DomainError::wrongObjectType);
    const domain::FirmwareVersion version
        = parse(dto::firmwareEditionOf(information), *information.operatingSystem->version);
    foundation::log(QStringLiteral("Extracted firmware version: ") + version.toString(),
        foundation::LogLevel::verbose, kSection);
    return version;
}

} // namespace infra
