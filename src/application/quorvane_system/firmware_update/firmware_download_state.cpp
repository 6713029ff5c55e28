#include "application/quorvane_system/firmware_update/firmware_download_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

using State = FirmwareDownloadState;

QString linesText(const QString& variant, const FirmwareAvailability& wifi, const FirmwareAvailability& apex)
{
    return foundation::TextForm(QStringLiteral("FirmwareDownloadState.") + variant)
        .field(QStringLiteral("wifi"), wifi)
        .field(QStringLiteral("apex"), apex)
        .toString();
}

QString variantText(const State::Initial& state)
{
    return linesText(QStringLiteral("initial"), state.wifi, state.apex);
}

QString variantText(const State::CheckingVersions& state)
{
    return linesText(QStringLiteral("checkingVersions"), state.wifi, state.apex);
}

QString variantText(const State::AvailableVersions& state)
{
    return linesText(QStringLiteral("availableVersions"), state.wifi, state.apex);
}

QString variantText(const State::Downloading& state)
{
    return foundation::TextForm(QStringLiteral("FirmwareDownloadState.downloading"))
        .field(QStringLiteral("progress"), state.progress)
        .toString();
}

QString variantText(const State::DownloadFinished&)
{
    return QStringLiteral("FirmwareDownloadState.downloadFinished()");
}

QString variantText(const State::DownloadOrInstallFailed&)
{
    return QStringLiteral("FirmwareDownloadState.downloadOrInstallFailed()");
}

QString variantText(const State::VersionCheckFailed& state)
{
    return linesText(QStringLiteral("versionCheckFailed"), state.wifi, state.apex);
}

} // namespace

FirmwareDownloadState::FirmwareDownloadState(Variant value)
    : m_value(std::move(value))
{
}

QString FirmwareDownloadState::toString() const
{
    return std::visit([](const auto& state) { return variantText(state); }, m_value);
}

} // namespace app
