#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/zero_confs/avahi_service.h"
#include "infrastructure/rest_api/dto/zero_confs/txt_record.h"

#include <QList>

namespace dto {

// Answer of GET "rest/system/network/zeroconf": what the controller announces and what it sees. The
// counts are carried as sent, not checked against the lists.
struct ZeroConf
{
    bool avahiBrowserActive = false;
    qint64 avahiServicesCount = 0;
    qint64 txtRecordsCount = 0;
    QList<AvahiService> avahiServices {};
    QList<TxtRecord> txtRecords {};

    static constexpr std::string_view recordName = "ZeroConf";
    static auto fields()
    {
        return std::tuple {
            required("avahiBrowserActive", &ZeroConf::avahiBrowserActive),
            required("avahiServicesCount", &ZeroConf::avahiServicesCount),
            required("txtRecordsCount", &ZeroConf::txtRecordsCount),
            defaulted("avahiServices", &ZeroConf::avahiServices),
            defaulted("txtRecords", &ZeroConf::txtRecords),
        };
    }
};

} // namespace dto
