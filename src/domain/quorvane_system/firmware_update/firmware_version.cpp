#include "domain/quorvane_system/firmware_update/firmware_version.h"

#include <tuple>

namespace domain {
namespace {

auto numbersOf(const FirmwareVersion& version)
{
    return std::make_tuple(version.major(), version.minor(), version.patch(), version.rc());
}

} // namespace

FirmwareVersion::FirmwareVersion(Numbers numbers)
    : m_numbers(std::move(numbers))
{
}

FirmwareVersion FirmwareVersion::invalid()
{
    return FirmwareVersion({ .buildKind = QStringLiteral("invalid") });
}

bool FirmwareVersion::isNewerThan(const FirmwareVersion& other) const
{
    if (numbersOf(*this) != numbersOf(other))
        return numbersOf(*this) > numbersOf(other);
    return build() && other.build() && *build() > *other.build();
}

bool FirmwareVersion::atLeast(const FirmwareVersion& other) const
{
    return *this == other || isNewerThan(other);
}

QString FirmwareVersion::toString() const
{
    return QStringLiteral("%1.%2.%3-rc%4").arg(major()).arg(minor()).arg(patch()).arg(rc());
}

bool operator==(const FirmwareVersion& a, const FirmwareVersion& b)
{
    return numbersOf(a) == numbersOf(b) && a.build() == b.build();
}

size_t qHash(const FirmwareVersion& version, size_t seed) noexcept
{
    return qHashMulti(seed, version.major(), version.minor(), version.patch(), version.rc(),
        version.build().has_value(), version.build().value_or(0));
}

} // namespace domain
