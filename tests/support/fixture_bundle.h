/*
 * Serves assets from a list in memory, along with a manifest that is either given or built once
 * from the file paths.
 */
#pragma once

#include "infrastructure/platform_adapters/asset_bundle.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

namespace test {

// An asset bundle made of the given files; its manifest lists them in the given order.
class FixtureBundle : public infra::AssetBundle
{
public:
    explicit FixtureBundle(
        QList<std::pair<QString, QByteArray>> files, std::optional<QByteArray> manifest = {})
        : m_files(std::move(files))
    {
        // A given manifest is served byte for byte and is not compared with the files.
        if (manifest) {
            m_manifest = *manifest;
            return;
        }
        QStringList keys;
        // Files "a" and "b" give {"a":[],"b":[]}; paths go in unescaped.
        for (const auto& [path, content] : m_files)
            keys.append(QStringLiteral("\"%1\":[]").arg(path));
        m_manifest = (QStringLiteral("{") + keys.join(QLatin1Char(',')) + QStringLiteral("}")).toUtf8();
    }

    QByteArray load(const QString& path) const override
    {
        // Checked first, so a listed file of this name is never returned.
        if (path == QStringLiteral("AssetManifest.json"))
            return m_manifest;
        for (const auto& [file, content] : m_files) {
            if (file == path)
                return content;
        }
        // Unknown paths throw, which keeps them apart from empty files.
        throw std::runtime_error("no asset");
    }

private:
    QList<std::pair<QString, QByteArray>> m_files;
    QByteArray m_manifest;
};

} // namespace test
