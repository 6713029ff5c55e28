#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"

#include <QRegularExpression>

#include <tuple>

namespace domain {
namespace {

bool containsUuid(const QString& text)
{
    static const QRegularExpression uuid(QStringLiteral(
        "[a-fA-F0-9]{8}-[a-fA-F0-9]{4}-[a-fA-F0-9]{4}-[a-fA-F0-9]{4}-[a-fA-F0-9]{12}"));
    return uuid.match(text).hasMatch();
}

bool containsMacAddress(const QString& text)
{
    static const QRegularExpression mac(QStringLiteral("([0-9A-Fa-f]{2}[:-]){5}([0-9A-Fa-f]){2}"));
    return mac.match(text).hasMatch();
}

auto fieldsOf(const QuorvaneAdvertisement& a)
{
    return std::tie(a.ip(), a.serialNumber(), a.product(), a.id(), a.hostname());
}

} // namespace

QuorvaneAdvertisement::QuorvaneAdvertisement(Fields fields)
    : m_fields(std::move(fields))
    , m_isIDApex(containsUuid(m_fields.id))
    , m_isIDWifi(containsMacAddress(m_fields.id))
{
}

QString QuorvaneAdvertisement::toString() const
{
    return QStringLiteral("QuorvaneAdvertisement(ip: %1, serialNumber: %2, product: %3, id: %4, hostname: %5, "
                          "mode: %6, configStep: %7, isIDApex: %8, isIDWifi: %9)")
        .arg(ip(), serialNumber(), product(), id(), hostname(), toText(mode()), toText(configStep()),
            m_isIDApex ? QStringLiteral("true") : QStringLiteral("false"),
            m_isIDWifi ? QStringLiteral("true") : QStringLiteral("false"));
}

bool operator==(const QuorvaneAdvertisement& a, const QuorvaneAdvertisement& b)
{
    // The two flags follow from the id, so they need no comparison of their own.
    return fieldsOf(a) == fieldsOf(b) && a.mode() == b.mode() && a.configStep() == b.configStep();
}

size_t qHash(const QuorvaneAdvertisement& advertisement, size_t seed) noexcept
{
    return qHashMulti(seed, advertisement.ip(), advertisement.serialNumber(), advertisement.product(),
        advertisement.id(), advertisement.hostname(), static_cast<int>(advertisement.mode()),
        static_cast<int>(advertisement.configStep()));
}

} // namespace domain
