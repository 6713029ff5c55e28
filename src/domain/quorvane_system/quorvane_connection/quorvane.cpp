/*
 * Derives the shown host name, the controller variant and the kind of network link from the fields
 * stored at login. A record is not changed in place: copyWith() builds a new one from a copy of
 * the fields.
 */
#include "domain/quorvane_system/quorvane_connection/quorvane.h"

#include "domain/quorvane_system/quorvane_connection/connection_constants.h"
#include "foundation/text/text_form.h"

namespace domain {
namespace {

// Makes an empty name absent, so that value_or() in hostname() goes on to the advertised one.
std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

Quorvane::Quorvane(Fields fields)
    : m_fields(std::move(fields))
{
}

QString Quorvane::hostname() const
{
    const std::optional<QString> advertised
        = m_fields.advertisement ? std::optional(m_fields.advertisement->hostname()) : std::nullopt;
    // A stored "" with an advertised "quorvane" gives the factory name here, and the serial number
    // is returned below.
    const QString name = nonEmpty(m_fields.hostname).value_or(advertised.value_or(QString()));
    if (!name.isEmpty() && name != factoryHostname)
        return name;
    return m_fields.advertisement ? m_fields.advertisement->serialNumber() : factoryHostname.toString();
}

// Not exclusive: a controller with wifi and ethernet but no apex satisfies both this and
// isWifiDr().
bool Quorvane::isWifi() const
{
    return has(QuorvaneFeature::wifi) && !has(QuorvaneFeature::apex);
}

bool Quorvane::isWifiDr() const
{
    return has(QuorvaneFeature::wifi) && has(QuorvaneFeature::ethernet) && !has(QuorvaneFeature::apex);
}

bool Quorvane::isLanDr() const
{
    return has(QuorvaneFeature::ethernet) && !has(QuorvaneFeature::wifi) && !has(QuorvaneFeature::apex);
}

QuorvaneFeature Quorvane::quorvaneType() const
{
    if (has(QuorvaneFeature::apex))
        return QuorvaneFeature::apex;
    // With apex ruled out, the two tests together cover every set with ethernet. What is left,
    // including an empty feature set, counts as wifi.
    if (isWifiDr() || isLanDr())
        return QuorvaneFeature::ethernet;
    return QuorvaneFeature::wifi;
}

bool Quorvane::isConnectedToExternalAccessPoint() const
{
    // Judged by the address text alone, so whatever differs from kDefaultIP counts as external.
    return m_fields.address.ip().text() != ConnectionConstants::kDefaultIP;
}

bool Quorvane::isConnectedToOwnAccessPoint() const
{
    return has(QuorvaneFeature::wifi) && !isConnectedToExternalAccessPoint();
}

Quorvane Quorvane::copyWith(const Changes& changes) const
{
    Fields fields = m_fields;
    // Stores the derived name: with no stored name and a serial number standing in for it, the
    // copy's storedHostname() is that serial number.
    fields.hostname = changes.hostname.value_or(hostname());
    fields.password = changes.password.value_or(m_fields.password);
    return Quorvane(std::move(fields));
}

QString toText(const Quorvane& record)
{
    return foundation::TextForm(QStringLiteral("Quorvane"))
        .field(QStringLiteral("hostname"), record.hostname())
        .field(QStringLiteral("address"), record.address().toString())
        .toString();
}

} // namespace domain
