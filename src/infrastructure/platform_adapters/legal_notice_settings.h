#pragma once

#include <QString>

namespace infra {

// The maker's data that the legal notice shows. Filled at build time.
struct LegalNoticeSettings
{
    QString companyName;
    QString street;
    QString postalCodeAndTown;
    QString telephone;
    QString fax;
    QString email;

    static LegalNoticeSettings fromBuild();
};

} // namespace infra
