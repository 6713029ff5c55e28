#pragma once

#include <QString>

namespace domain {

// One changelog page: the version it describes and the asset path of its HTML document.
struct Changelog
{
    QString version;
    QString asset;

    QString toString() const
    {
        return QStringLiteral("Changelog(version: ") + version + QStringLiteral(", asset: ") + asset
            + QLatin1Char(')');
    }

    friend bool operator==(const Changelog&, const Changelog&) = default;
};

} // namespace domain
