#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace infra {

// The application's own files, read by asset path ("assets/...").
class AssetBundle
{
public:
    virtual ~AssetBundle() = default;

    // Throws std::runtime_error when there is no such asset.
    virtual QByteArray load(const QString& path) const = 0;

    // The keys of "AssetManifest.json" in their order; throws when it is missing or not a JSON object.
    QStringList manifestKeys() const;
};

} // namespace infra
