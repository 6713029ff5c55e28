#include "application/quorvane_system/firmware_update/firmware_update_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString plainFirmwareState(const char* variant)
{
    return QStringLiteral("FirmwareUpdateState.") + QLatin1String(variant) + QStringLiteral("()");
}

foundation::TextForm form(const char* variant)
{
    return foundation::TextForm(QStringLiteral("FirmwareUpdateState.") + QLatin1String(variant));
}

QString variantText(const FirmwareUpdateState::Initial&)
{
    return plainFirmwareState("initial");
}

QString variantText(const FirmwareUpdateState::Checking&)
{
    return plainFirmwareState("checking");
}

QString variantText(const FirmwareUpdateState::NotAvailable&)
{
    return plainFirmwareState("notAvailable");
}

QString variantText(const FirmwareUpdateState::Available& state)
{
    return form("available")
        .field(QStringLiteral("isMandatory"), state.isMandatory)
        .field(QStringLiteral("currentVersion"), state.currentVersion)
        .field(QStringLiteral("availableVersion"), state.availableVersion)
        .toString();
}

QString variantText(const FirmwareUpdateState::MandatoryVersionNotAvailable& state)
{
    return form("mandatoryVersionNotAvailable")
        .field(QStringLiteral("currentVersion"), state.currentVersion)
        .field(QStringLiteral("mandatoryVersion"), state.mandatoryVersion)
        .toString();
}

QString variantText(const FirmwareUpdateState::Failure& state)
{
    return form("failure").field(QStringLiteral("error"), state.error).toString();
}

QString variantText(const FirmwareUpdateState::FileServerFailure&)
{
    return plainFirmwareState("fileServerFailure");
}

QString variantText(const FirmwareUpdateState::Started&)
{
    return plainFirmwareState("started");
}

QString variantText(const FirmwareUpdateState::Processing& state)
{
    return form("processing").field(QStringLiteral("progress"), state.progress).toString();
}

QString variantText(const FirmwareUpdateState::Completed&)
{
    return plainFirmwareState("completed");
}

QString variantText(const FirmwareUpdateState::RebootForMemory&)
{
    return plainFirmwareState("rebootForMemory");
}

QString variantText(const FirmwareUpdateState::RebootReady&)
{
    return plainFirmwareState("rebootReady");
}

QString variantText(const FirmwareUpdateState::Declined&)
{
    return plainFirmwareState("declined");
}

} // namespace

FirmwareUpdateState::FirmwareUpdateState(Variant value)
    : m_value(std::move(value))
{
}

QString FirmwareUpdateState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
