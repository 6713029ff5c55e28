#include "infrastructure/platform_adapters/data_asset_license_texts_adapter.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace infra {

DataAssetLicenseTextsAdapter::DataAssetLicenseTextsAdapter(
    std::shared_ptr<const AssetBundle> assets, QString copyFolder)
    : m_assets(std::move(assets))
    , m_copyFolder(std::move(copyFolder))
{
}

QList<domain::LicenseContent> DataAssetLicenseTextsAdapter::readLicenseTexts() const
{
    QList<domain::LicenseContent> licenses;
    for (const QString& key : m_assets->manifestKeys()) {
        if (!key.contains(QStringLiteral("licenses")) || !key.endsWith(QStringLiteral(".txt")))
            continue;
        const QString name = key.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
        licenses.append({ name, QString::fromUtf8(m_assets->load(key)) });
    }
    return licenses;
}

QCoro::Task<QList<domain::LicenseContent>> DataAssetLicenseTextsAdapter::getLicenseTexts()
{
    try {
        co_return readLicenseTexts();
    } catch (const std::exception&) {
        co_return QList<domain::LicenseContent> { domain::LicenseContent {} };
    }
}

QCoro::Task<QString> DataAssetLicenseTextsAdapter::getFirmwareLicensesFile()
{
    const QStringList keys = m_assets->manifestKeys();
    const auto found = std::find_if(keys.cbegin(), keys.cend(),
        [](const QString& key) { return key.endsWith(QStringLiteral("Firmware_Licenses.zip")); });
    if (found == keys.cend())
        throw std::runtime_error("no firmware licence archive among the assets");
    if (m_copyFolder.isEmpty() || !QDir().mkpath(m_copyFolder))
        throw std::runtime_error("no folder for the copy");
    const QString target = QDir(m_copyFolder).filePath(found->section(QLatin1Char('/'), -1));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_assets->load(*found)) < 0 || !file.commit())
        throw std::runtime_error("cannot write " + target.toStdString());
    co_return target;
}

} // namespace infra
