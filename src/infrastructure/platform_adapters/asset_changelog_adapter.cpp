#include "infrastructure/platform_adapters/asset_changelog_adapter.h"

#include <algorithm>

namespace infra {
namespace {

const QString changelogFolder = QStringLiteral("assets/changelog/");
const QString fallbackLanguage = QStringLiteral("en");

// A part that is not a number sorts by its text after the numbers.
int comparePart(const QString& a, const QString& b)
{
    bool aNumber = false;
    bool bNumber = false;
    const qulonglong aValue = a.toULongLong(&aNumber);
    const qulonglong bValue = b.toULongLong(&bNumber);
    if (aNumber && bNumber)
        return aValue < bValue ? -1 : (aValue > bValue ? 1 : 0);
    if (aNumber != bNumber)
        return aNumber ? 1 : -1;
    return a.compare(b);
}

} // namespace

AssetChangelogAdapter::AssetChangelogAdapter(std::shared_ptr<const AssetBundle> assets, QString localeName)
    : m_assets(std::move(assets))
    , m_localeName(std::move(localeName))
{
}

bool AssetChangelogAdapter::isNewer(const QString& version, const QString& other)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const QStringList otherParts = other.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(parts.size(), otherParts.size()); ++i) {
        const int order = comparePart(parts.value(i), otherParts.value(i));
        if (order != 0)
            return order > 0;
    }
    return false;
}

QCoro::Task<QList<domain::Changelog>> AssetChangelogAdapter::getChangelogs()
{
    const QString language = m_localeName.section(QLatin1Char('_'), 0, 0);
    QList<domain::Changelog> changelogs = pagesIn(language);
    // A language the pages are not written in reads the English ones.
    if (changelogs.isEmpty() && language != fallbackLanguage)
        changelogs = pagesIn(fallbackLanguage);
    std::stable_sort(changelogs.begin(), changelogs.end(),
        [](const domain::Changelog& a, const domain::Changelog& b) { return isNewer(a.version, b.version); });
    co_return changelogs;
}

QList<domain::Changelog> AssetChangelogAdapter::pagesIn(const QString& language) const
{
    const QString page = language + QStringLiteral(".html");
    QList<domain::Changelog> changelogs;
    for (const QString& key : m_assets->manifestKeys()) {
        if (key.startsWith(changelogFolder) && key.contains(page))
            changelogs.append({ key.section(QLatin1Char('/'), 2, 2), key });
    }
    return changelogs;
}

} // namespace infra
