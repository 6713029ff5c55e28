#include "infrastructure/platform_adapters/asset_loader.h"

#include "infrastructure/platform_adapters/resource_asset_bundle.h"

#include <QHash>

namespace infra {

QString AssetLoader::loadString(const QString& key)
{
    static QHash<QString, QString> loaded;
    const auto found = loaded.constFind(key);
    if (found != loaded.constEnd())
        return *found;
    const QString text = QString::fromUtf8(ResourceAssetBundle().load(key));
    loaded.insert(key, text);
    return text;
}

} // namespace infra
