#pragma once

#include "domain/quorvane_system/quorvane_discovery/quorvane_advertisement.h"
#include "infrastructure/platform_adapters/discovery/mdns_service.h"

#include <QHash>

namespace infra {

// Turns one resolved controller service into its advertisement.
class QuorvaneServiceParser
{
public:
    explicit QuorvaneServiceParser(MdnsService service);

    domain::QuorvaneAdvertisement getQuorvaneService() const;

private:
    std::optional<QString> txtValue(const QString& key) const;

    MdnsService m_service;
    // TXT entries with a value in valid UTF-8; the others do not count.
    QHash<QString, QString> m_txt;
};

} // namespace infra
