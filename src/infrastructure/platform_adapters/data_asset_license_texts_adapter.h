#pragma once

#include "domain/platform/license_texts_adapter.h"
#include "infrastructure/platform_adapters/asset_bundle.h"

#include <memory>

namespace infra {

// The licence texts among the assets, and the archive of the controller firmware's licences.
class DataAssetLicenseTextsAdapter : public domain::LicenseTextsAdapter
{
public:
    DataAssetLicenseTextsAdapter(std::shared_ptr<const AssetBundle> assets, QString copyFolder);

    QCoro::Task<QList<domain::LicenseContent>> getLicenseTexts() override;
    QCoro::Task<QString> getFirmwareLicensesFile() override;

private:
    QList<domain::LicenseContent> readLicenseTexts() const;

    std::shared_ptr<const AssetBundle> m_assets;
    QString m_copyFolder;
};

} // namespace infra
