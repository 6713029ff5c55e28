#include "infrastructure/firmware_update/asset_firmware_files_helper.h"

#include "infrastructure/firmware_update/firmware_version_parser.h"
#include "misc/logger.h"

#include <QJsonDocument>

#include <stdexcept>

namespace infra {

AssetFirmwareFilesHelper::AssetFirmwareFilesHelper(std::shared_ptr<const AssetBundle> assets)
    : m_assets(std::move(assets))
{
}

QStringList AssetFirmwareFilesHelper::getFirmwareFilePathsFromAssets() const
{
    QStringList paths;
    for (const QString& path : m_assets->manifestKeys()) {
        if (path.startsWith(u"assets/firmware/wifi/quorvane") && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

std::optional<QString> AssetFirmwareFilesHelper::getWifiFirmwareJsonAssetPath() const
{
    for (const QString& path : m_assets->manifestKeys()) {
        if (path.startsWith(u"assets/firmware/wifi") && path.endsWith(u".json"))
            return path;
    }
    return std::nullopt;
}

QJsonObject AssetFirmwareFilesHelper::loadFirmwareJson(const QString& assetPath) const
{
    foundation::log(QStringLiteral("Firmware update JSON: ") + assetPath, foundation::LogLevel::verbose,
        QStringLiteral("firmware download"));
    const QJsonDocument document = QJsonDocument::fromJson(loadFile(assetPath));
    if (!document.isObject())
        throw std::runtime_error("the firmware description is not a JSON object");
    return document.object();
}

QByteArray AssetFirmwareFilesHelper::loadFile(const QString& assetPath) const
{
    return m_assets->load(assetPath);
}

std::optional<domain::FirmwareVersion> AssetFirmwareFilesHelper::getWifiFirmwareVersion() const
{
    const std::optional<QString> path = getWifiFirmwareJsonAssetPath();
    if (!path)
        return std::nullopt;
    return FirmwareVersionParser::fromFirmwareStrings(domain::FirmwareEdition::wifi,
        loadFirmwareJson(*path).value(QStringLiteral("update_version")).toString());
}

} // namespace infra
