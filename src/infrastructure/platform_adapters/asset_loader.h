#pragma once

#include <QString>

namespace infra {

// The application's bundled assets, by their key ("assets/..."). Each text is read once and kept.
class AssetLoader
{
public:
    // Throws std::runtime_error when the asset does not exist.
    static QString loadString(const QString& key);
};

} // namespace infra
