/*
 * A value with three shapes, reachable through named factories because the constructor is private:
 * not started, loading and loaded. The pages are absent in the first two, so an empty list means
 * that loading ended with nothing to show.
 */
#pragma once

#include "domain/platform/changelog.h"

#include <QList>
#include <QString>

#include <optional>

namespace app {

// The changelog pages once loaded, and whether they are being loaded.
class ChangelogState
{
public:
    static ChangelogState initial() { return ChangelogState(std::nullopt, false); }
    static ChangelogState loading() { return ChangelogState(std::nullopt, true); }
    static ChangelogState withChangelogs(QList<domain::Changelog> changelogs)
    {
        return ChangelogState(std::move(changelogs), false);
    }

    const std::optional<QList<domain::Changelog>>& changelogs() const { return m_changelogs; }
    bool isLoading() const { return m_isLoading; }
    // An empty loaded list is not initial: the optional then holds a value.
    bool isInitial() const { return !m_changelogs && !m_isLoading; }

    QString toString() const;

    friend bool operator==(const ChangelogState&, const ChangelogState&) = default;

private:
    ChangelogState(std::optional<QList<domain::Changelog>> changelogs, bool isLoading)
        : m_changelogs(std::move(changelogs))
        , m_isLoading(isLoading)
    {
    }

    std::optional<QList<domain::Changelog>> m_changelogs;
    bool m_isLoading;
};

} // namespace app
