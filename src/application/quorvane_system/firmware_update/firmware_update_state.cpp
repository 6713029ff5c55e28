#include "application/quorvane_system/firmware_update/firmware_update_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using State = FirmwareUpdateState;

QString plain(const char* variant)
{
    return QStringLiteral("FirmwareUpdateState.") + QLatin1String(variant) + QStringLiteral("()");
}

foundation::TextForm form(const char* variant)
{
    return foundation::TextForm(QStringLiteral("FirmwareUpdateState.") + QLatin1String(variant));
}

QString variantText(const State::Initial&)
{
    return plain("initial");
}

QString variantText(const State::Checking&)
{
    return plain("checking");
}

QString variantText(const State::NotAvailable&)
{
    return plain("notAvailable");
}

QString variantText(const State::Available& state)
{
    return form("available")
        .field(QStringLiteral("isMandatory"), state.isMandatory)
        .field(QStringLiteral("currentVersion"), state.currentVersion)
        .field(QStringLiteral("availableVersion"), state.availableVersion)
        .toString();
}

QString variantText(const State::MandatoryVersionNotAvailable& state)
{
    return form("mandatoryVersionNotAvailable")
        .field(QStringLiteral("currentVersion"), state.currentVersion)
        .field(QStringLiteral("mandatoryVersion"), state.mandatoryVersion)
        .toString();
}

QString variantText(const State::Failure& state)
{
    return form("failure").field(QStringLiteral("error"), state.error).toString();
}

QString variantText(const State::FileServerFailure&)
{
    return plain("fileServerFailure");
}

QString variantText(const State::Started&)
{
    return plain("started");
}

QString variantText(const State::Processing& state)
{
    return form("processing").field(QStringLiteral("progress"), state.progress).toString();
}

QString variantText(const State::Completed&)
{
    return plain("completed");
}

QString variantText(const State::RebootForMemory&)
{
    return plain("rebootForMemory");
}

QString variantText(const State::RebootReady&)
{
    return plain("rebootReady");
}

QString variantText(const State::Declined&)
{
    return plain("declined");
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
