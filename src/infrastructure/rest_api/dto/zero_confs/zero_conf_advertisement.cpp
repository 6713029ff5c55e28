/*
 * Turns a zero-configuration answer into an advertisement: one TXT list is picked for the
 * connected address, its records are folded one by one into a Fields value, and the advertisement
 * is built from that.
 */
#include "infrastructure/rest_api/dto/zero_confs/zero_conf_advertisement.h"

namespace dto {
namespace {

// The result refers into zeroConf, which must outlive it. A matching service wins even when its
// own TXT list is empty.
const QList<TxtRecord>& txtRecordsFor(const ZeroConf& zeroConf, const QString& connectedIp)
{
    for (const AvahiService& service : zeroConf.avahiServices) {
        if (service.serviceType == u"_http._tcp" && service.address == connectedIp)
            return service.txtRecords;
    }
    return zeroConf.txtRecords;
}

domain::Mode modeOf(const QString& value)
{
    if (value == u"Master")
        return domain::Mode::master;
    if (value == u"Slave")
        return domain::Mode::slave;
    if (value == u"Auto")
        return domain::Mode::auto_;
    // The comparison is case-sensitive, so "master" ends here, and unknown then replaces a mode
    // set by an earlier record.
    return domain::Mode::unknown;
}

void apply(const TxtRecord& record, domain::QuorvaneAdvertisement::Fields& fields)
{
    if (record.key == u"serialnumber")
        fields.serialNumber = record.value;
    else if (record.key == u"product")
        fields.product = record.value;
    else if (record.key == u"id")
        fields.id = record.value;
    else if (record.key == u"hostname")
        fields.hostname = record.value;
    if (record.key.contains(u"mode"))
        fields.mode = modeOf(record.value);
    // Another value leaves the step as it was, so a later record cannot undo a finished
    // configuration.
    if (record.key.contains(u"CONFIG_STEP") && record.value == u"config_finished")
        fields.configStep = domain::ConfigStep::configFinished;
}

} // namespace

domain::QuorvaneAdvertisement advertisementOf(const ZeroConf& zeroConf, const QString& connectedIp)
{
    domain::QuorvaneAdvertisement::Fields fields;
    fields.ip = connectedIp;
    for (const TxtRecord& record : txtRecordsFor(zeroConf, connectedIp))
        apply(record, fields);
    return domain::QuorvaneAdvertisement(std::move(fields));
}

} // namespace dto
