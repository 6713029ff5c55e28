#pragma once

#include "domain/platform/changelog_adapter.h"
#include "infrastructure/platform_adapters/asset_bundle.h"

#include <memory>

namespace infra {

// The changelog pages among the assets ("assets/changelog/<version>/<language>.html").
class AssetChangelogAdapter : public domain::ChangelogAdapter
{
public:
    // `localeName` is the platform's locale name, such as de_DE.
    AssetChangelogAdapter(std::shared_ptr<const AssetBundle> assets, QString localeName);

    QCoro::Task<QList<domain::Changelog>> getChangelogs() override;

    // Orders version texts by their numbers part by part, so 1.10.0 is newer than 1.9.0.
    static bool isNewer(const QString& version, const QString& other);

private:
    QList<domain::Changelog> pagesIn(const QString& language) const;

    std::shared_ptr<const AssetBundle> m_assets;
    QString m_localeName;
};

} // namespace infra
