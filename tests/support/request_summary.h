#pragma once

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace test {

// The requests ("METHOD path") with a trailing id replaced by "<id>", each with how often it came, in order
// of first sight.
inline QList<std::pair<QString, int>> summarised(const QStringList& requests)
{
    static const QRegularExpression trailingId(QStringLiteral("/[a-z]+[0-9]+$"));
    QList<std::pair<QString, int>> counted;
    for (QString request : requests) {
        request.replace(trailingId, QStringLiteral("/<id>"));
        const auto found = std::ranges::find(counted, request, &std::pair<QString, int>::first);
        if (found == counted.end())
            counted.append({ request, 1 });
        else
            ++found->second;
    }
    return counted;
}

} // namespace test
