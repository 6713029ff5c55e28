#pragma once

#include "application/quorvane_system/firmware_update/firmware_availability.h"

#include <QString>

#include <variant>

namespace app {

// The firmware stored on this computer and offered by the portal, and the download of one line.
class FirmwareDownloadState
{
public:
    struct Initial
    {
        FirmwareAvailability wifi = FirmwareAvailability::placeholder();
        FirmwareAvailability apex = FirmwareAvailability::placeholder();

        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct CheckingVersions
    {
        FirmwareAvailability wifi = FirmwareAvailability::placeholder();
        FirmwareAvailability apex = FirmwareAvailability::placeholder();

        friend bool operator==(const CheckingVersions&, const CheckingVersions&) = default;
    };
    struct AvailableVersions
    {
        FirmwareAvailability wifi;
        FirmwareAvailability apex;

        friend bool operator==(const AvailableVersions&, const AvailableVersions&) = default;
    };
    struct Downloading
    {
        // Percent.
        int progress = 0;

        friend bool operator==(const Downloading&, const Downloading&) = default;
    };
    struct DownloadFinished
    {
        friend bool operator==(const DownloadFinished&, const DownloadFinished&) = default;
    };
    struct DownloadOrInstallFailed
    {
        friend bool operator==(const DownloadOrInstallFailed&, const DownloadOrInstallFailed&) = default;
    };
    struct VersionCheckFailed
    {
        FirmwareAvailability wifi = FirmwareAvailability::placeholder();
        FirmwareAvailability apex = FirmwareAvailability::placeholder();

        friend bool operator==(const VersionCheckFailed&, const VersionCheckFailed&) = default;
    };
    using Variant = std::variant<Initial, CheckingVersions, AvailableVersions, Downloading, DownloadFinished,
        DownloadOrInstallFailed, VersionCheckFailed>;

    FirmwareDownloadState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const FirmwareDownloadState&, const FirmwareDownloadState&) = default;

private:
    Variant m_value;
};

} // namespace app
