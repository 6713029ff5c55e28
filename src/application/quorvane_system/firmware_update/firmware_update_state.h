#pragma once

#include "domain/light_management/domain_error/domain_error.h"
#include "domain/quorvane_system/firmware_update/firmware_version.h"

#include <QString>

#include <variant>

namespace app {

// Whether the connected controller can or must take the firmware stored on this computer, and how its
// installation goes.
class FirmwareUpdateState
{
public:
    struct Initial
    {
        friend bool operator==(const Initial&, const Initial&) = default;
    };
    struct Checking
    {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    struct NotAvailable
    {
        friend bool operator==(const NotAvailable&, const NotAvailable&) = default;
    };
    struct Available
    {
        // The controller runs a firmware below the mandatory version.
        bool isMandatory = false;
        domain::FirmwareVersion currentVersion = domain::FirmwareVersion::invalid();
        domain::FirmwareVersion availableVersion = domain::FirmwareVersion::invalid();

        friend bool operator==(const Available&, const Available&) = default;
    };
    struct MandatoryVersionNotAvailable
    {
        domain::FirmwareVersion currentVersion = domain::FirmwareVersion::invalid();
        domain::FirmwareVersion mandatoryVersion = domain::FirmwareVersion::invalid();

        friend bool operator==(const MandatoryVersionNotAvailable&, const MandatoryVersionNotAvailable&)
            = default;
    };
    struct Failure
    {
        domain::DomainError error = domain::DomainError::unknown;

        friend bool operator==(const Failure&, const Failure&) = default;
    };
    struct FileServerFailure
    {
        friend bool operator==(const FileServerFailure&, const FileServerFailure&) = default;
    };
    struct Started
    {
        friend bool operator==(const Started&, const Started&) = default;
    };
    struct Processing
    {
        // 0 to 1: the part of the firmware the controller has fetched.
        double progress = 0.0;

        friend bool operator==(const Processing&, const Processing&) = default;
    };
    struct Completed
    {
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct RebootForMemory
    {
        friend bool operator==(const RebootForMemory&, const RebootForMemory&) = default;
    };
    struct RebootReady
    {
        friend bool operator==(const RebootReady&, const RebootReady&) = default;
    };
    struct Declined
    {
        friend bool operator==(const Declined&, const Declined&) = default;
    };
    using Variant = std::variant<Initial, Checking, NotAvailable, Available, MandatoryVersionNotAvailable,
        Failure, FileServerFailure, Started, Processing, Completed, RebootForMemory, RebootReady, Declined>;

    FirmwareUpdateState(Variant value);

    const Variant& value() const { return m_value; }
    template <typename T> bool is() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T* as() const { return std::get_if<T>(&m_value); }

    QString toString() const;

    friend bool operator==(const FirmwareUpdateState&, const FirmwareUpdateState&) = default;

private:
    Variant m_value;
};

} // namespace app
