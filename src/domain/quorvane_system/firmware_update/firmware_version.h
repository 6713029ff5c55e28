#pragma once

#include "domain/quorvane_system/firmware_update/firmware_edition.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace domain {

// A firmware version. Equality covers the numbers and the build only (edition and build kind take no
// part). The order is partial: with equal numbers, the builds decide only when both versions have one.
class FirmwareVersion
{
public:
    struct Numbers
    {
        FirmwareEdition edition = FirmwareEdition::unknown;
        int major = 0;
        int minor = 0;
        int patch = 0;
        int rc = 0;
        std::optional<int> build = std::nullopt;
        QString buildKind = QString();
    };

    explicit FirmwareVersion(Numbers numbers);

    // Edition `unknown`, 0.0.0-rc0, no build, build kind "invalid": a version that could not be read or
    // a firmware that is not there.
    static FirmwareVersion invalid();

    FirmwareEdition edition() const { return m_numbers.edition; }
    int major() const { return m_numbers.major; }
    int minor() const { return m_numbers.minor; }
    int patch() const { return m_numbers.patch; }
    int rc() const { return m_numbers.rc; }
    std::optional<int> build() const { return m_numbers.build; }
    const QString& buildKind() const { return m_numbers.buildKind; }

    bool isNewerThan(const FirmwareVersion& other) const;
    // Equal to or newer than `other`.
    bool atLeast(const FirmwareVersion& other) const;

    // major "." minor "." patch "-rc" rc, for example 1.15.1-rc7.
    QString toString() const;

    friend bool operator==(const FirmwareVersion& a, const FirmwareVersion& b);
    friend bool operator>=(const FirmwareVersion& a, const FirmwareVersion& b) { return a.atLeast(b); }

private:
    Numbers m_numbers;
};

size_t qHash(const FirmwareVersion& version, size_t seed = 0) noexcept;

} // namespace domain
