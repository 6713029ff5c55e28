#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/zero_confs/txt_record.h"

#include <QList>
#include <QString>

namespace dto {

// A service that the controller's mDNS browser sees. Unlike the top level, its TXT list is required.
struct AvahiService
{
    QString address {};
    QString hostname {};
    QString interface {
    };
    QString name {};
    qint64 port = 0;
    QString serviceType {};
    QList<TxtRecord> txtRecords {};

    static constexpr std::string_view recordName = "AvahiService";
    static auto fields()
    {
        return std::tuple {
            required("address", &AvahiService::address),
            required("hostname", &AvahiService::hostname),
            required("interface", &AvahiService::interface),
            required("name", &AvahiService::name),
            required("port", &AvahiService::port),
            required("serviceType", &AvahiService::serviceType),
            required("txtRecords", &AvahiService::txtRecords),
        };
    }
};

} // namespace dto
