#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "infrastructure/platform_adapters/asset_bundle.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace infra {

// The Wi-Fi firmware package among the application's assets, when the build carries one.
class AssetFirmwareFilesHelper
{
public:
    explicit AssetFirmwareFilesHelper(std::shared_ptr<const AssetBundle> assets);

    // The package's asset paths, in manifest order.
    QStringList getFirmwareFilePathsFromAssets() const;
    // The package's description file; none when the assets carry no package.
    std::optional<QString> getWifiFirmwareJsonAssetPath() const;
    QJsonObject loadFirmwareJson(const QString& assetPath) const;
    QByteArray loadFile(const QString& assetPath) const;
    // The version under "update_version" of the description file, always of the `wifi` line; none when
    // the assets carry no package.
    std::optional<domain::FirmwareVersion> getWifiFirmwareVersion() const;

private:
    std::shared_ptr<const AssetBundle> m_assets;
};

} // namespace infra
