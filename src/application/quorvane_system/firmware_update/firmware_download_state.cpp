#include "application/quorvane_system/firmware_update/firmware_download_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

QString linesText(const QString& variant, const FirmwareAvailability& wifi, const FirmwareAvailability& apex)
{
    return foundation::TextForm(QStringLiteral("FirmwareDownloadState.") + variant)
        .field(QStringLiteral("wifi"), wifi)
        .field(QStringLiteral("apex"), apex)
        .toString();
}

QString variantText(const FirmwareDownloadState::Initial& state)
{
    return linesText(QStringLiteral("initial"), state.wifi, state.apex);
}

QString variantText(const FirmwareDownloadState::CheckingVersions& state)
{
    return linesText(QStringLiteral("checkingVersions"), state.wifi, state.apex);
}

QString variantText(const FirmwareDownloadState::AvailableVersions& state)
{
    return linesText(QStringLiteral("availableVersions"), state.wifi, state.apex);
}

QString variantText(const FirmwareDownloadState::Downloading& state)
{
    return foundation::TextForm(QStringLiteral("FirmwareDownloadState.downloading"))
        .field(QStringLiteral("progress"), state.progress)
        .toString();
}

QString variantText(const FirmwareDownloadState::DownloadFinished&)
{
    return QStringLiteral("FirmwareDownloadState.downloadFinished()");
}

QString variantText(const FirmwareDownloadState::DownloadOrInstallFailed&)
{
    return QStringLiteral("FirmwareDownloadState.downloadOrInstallFailed()");
}

QString variantText(const FirmwareDownloadState::VersionCheckFailed& state)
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
