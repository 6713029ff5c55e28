#include "infrastructure/platform_adapters/asset_bundle.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace infra {

QStringList AssetBundle::manifestKeys() const
{
    const QByteArray text = load(QStringLiteral("AssetManifest.json"));
    // Ordered: the adapters keep the manifest's order.
    const auto manifest = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (!manifest.is_object())
        throw std::runtime_error("AssetManifest.json is not a JSON object");
    QStringList keys;
    for (const auto& [key, value] : manifest.items())
        keys.append(QString::fromStdString(key));
    return keys;
}

} // namespace infra
