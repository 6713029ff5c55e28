/*
 * Keeps what a controller advertises and derives two flags from its id by pattern search, once, at
 * construction. Equality and hashing work on the same seven fields and leave the flags out.
 */
#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"

#include "foundation/text/text_form.h"

#include <QRegularExpression>

#include <tuple>

namespace domain {
namespace {

// The pattern is not anchored, so a UUID inside a longer id counts too.
bool containsUuid(const QString& text)
{
    static const QRegularExpression uuid(
        QStringLiteral("[a-fA-F0-9]{8}-[a-fA-F0-9]{4}-[a-fA-F0-9]{4}-[a-fA-F0-9]{4}-[a-fA-F0-9]{12}"));
    return uuid.match(text).hasMatch();
}

// Looks for six pairs of hex digits with ":" or "-" between them, as in "00:1A:2b:3C:4d:5E". A
// bare UUID does not match, since its groups are longer than two digits.
bool containsMacAddress(const QString& text)
{
    static const QRegularExpression mac(QStringLiteral("([0-9A-Fa-f]{2}[:-]){5}([0-9A-Fa-f]){2}"));
    return mac.match(text).hasMatch();
}

// The tuple holds references into the advertisement and must not outlive it. mode() and
// configStep() return by value, which std::tie cannot bind, so operator== compares them
// separately.
auto fieldsOf(const QuorvaneAdvertisement& a)
{
    return std::tie(a.ip(), a.serialNumber(), a.product(), a.id(), a.hostname());
}

} // namespace

// The flags read m_fields.id, as the parameter is moved from by then.
QuorvaneAdvertisement::QuorvaneAdvertisement(Fields fields)
    : m_fields(std::move(fields))
    , m_isIDApex(containsUuid(m_fields.id))
    , m_isIDWifi(containsMacAddress(m_fields.id))
{
}

QString QuorvaneAdvertisement::toString() const
{
    return foundation::TextForm(QStringLiteral("QuorvaneAdvertisement"))
        .field(QStringLiteral("ip"), ip())
        .field(QStringLiteral("serialNumber"), serialNumber())
        .field(QStringLiteral("product"), product())
        .field(QStringLiteral("id"), id())
        .field(QStringLiteral("hostname"), hostname())
        .field(QStringLiteral("mode"), mode())
        .field(QStringLiteral("configStep"), configStep())
        .field(QStringLiteral("isIDApex"), m_isIDApex)
        .field(QStringLiteral("isIDWifi"), m_isIDWifi)
        .toString();
}

bool operator==(const QuorvaneAdvertisement& a, const QuorvaneAdvertisement& b)
{
    // The two flags follow from the id, so they need no comparison of their own.
    return fieldsOf(a) == fieldsOf(b) && a.mode() == b.mode() && a.configStep() == b.configStep();
}

// A field added to operator== may be left out here, but one hashed here must also be compared
// there, or equal advertisements could hash differently.
size_t qHash(const QuorvaneAdvertisement& advertisement, size_t seed) noexcept
{
    return qHashMulti(seed, advertisement.ip(), advertisement.serialNumber(), advertisement.product(),
        advertisement.id(), advertisement.hostname(), static_cast<int>(advertisement.mode()),
        static_cast<int>(advertisement.configStep()));
}

} // namespace domain
