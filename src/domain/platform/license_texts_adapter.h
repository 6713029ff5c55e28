#pragma once

#include "domain/platform/license_content.h"

#include <QList>

#include <QCoro/QCoroTask>

namespace domain {

class LicenseTextsAdapter
{
public:
    virtual ~LicenseTextsAdapter() = default;

    virtual QCoro::Task<QList<LicenseContent>> getLicenseTexts() = 0;
    // Copies the archive of the controller firmware's licences into a folder of its own; its path there.
    virtual QCoro::Task<QString> getFirmwareLicensesFile() = 0;
};

} // namespace domain
