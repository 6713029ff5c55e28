#include "infrastructure/platform_adapters/resource_asset_bundle.h"

#include <QFile>

#include <stdexcept>

// Resources of a static library are registered by hand, outside any namespace.
static void initAppAssets()
{
    Q_INIT_RESOURCE(app_assets);
}

namespace infra {

ResourceAssetBundle::ResourceAssetBundle()
{
    initAppAssets();
}

QByteArray ResourceAssetBundle::load(const QString& path) const
{
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no asset " + path.toStdString());
    return file.readAll();
}

} // namespace infra
