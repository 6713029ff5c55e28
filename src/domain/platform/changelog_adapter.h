#pragma once

#include "domain/platform/changelog.h"

#include <QList>

#include <QCoro/QCoroTask>

namespace domain {

class ChangelogAdapter
{
public:
    virtual ~ChangelogAdapter() = default;

    // The pages in the user's language, newest version first.
    virtual QCoro::Task<QList<Changelog>> getChangelogs() = 0;
};

} // namespace domain
