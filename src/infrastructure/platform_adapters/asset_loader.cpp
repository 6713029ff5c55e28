#include "infrastructure/platform_adapters/asset_loader.h"

#include <QFile>
#include <QHash>

#include <stdexcept>

// Resources of a static library must be registered by hand; from outside any namespace.
static void initInfrastructureAssets()
{
    Q_INIT_RESOURCE(infrastructure_assets);
}

namespace infra {

QString AssetLoader::loadString(const QString& key)
{
    static QHash<QString, QString> loaded;
    const auto found = loaded.constFind(key);
    if (found != loaded.constEnd())
        return *found;
    initInfrastructureAssets();
    QFile file(QStringLiteral(":/") + key);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to load asset: " + key.toStdString());
    const QString text = QString::fromUtf8(file.readAll());
    loaded.insert(key, text);
    return text;
}

} // namespace infra
