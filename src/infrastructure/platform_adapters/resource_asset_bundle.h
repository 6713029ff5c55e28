#pragma once

#include "infrastructure/platform_adapters/asset_bundle.h"

namespace infra {

// The assets compiled into the program as Qt resources.
class ResourceAssetBundle : public AssetBundle
{
public:
    ResourceAssetBundle();

    QByteArray load(const QString& path) const override;
};

} // namespace infra
