#pragma once

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"

#include <QStringList>

namespace test::light_management {

// An update state as a log line shows it: its class and the ids (user names) of the entities it names, or its
// error
// ("UpdateInProgress<Group> g1,g2", "RenameGroupFinished g1", "UpdateFailure<Group> DomainError.unknown");
// "all" stands for all data.
template <typename T> QString updateSummary(const app::UpdateStatePtr<T>& state)
{
    const auto idsOf = [](const foundation::OrderedSet<T>& entities, bool all) {
        if (all)
            return QStringLiteral("all");
        QStringList ids;
        for (const T& entity : entities) {
            if constexpr (requires { entity.id(); })
                ids.append(entity.id());
            else if constexpr (requires { entity.username(); })
                ids.append(entity.username().text());
            else
                ids.append(entity->id());
        }
        return ids.join(u',');
    };
    QString details;
    if (const auto* finished = app::asUpdateFinished(state))
        details = idsOf(finished->updatedData(), finished->areAllDataAffected());
    else if (const auto* failure = app::asUpdateFailure(state))
        details = domain::toText(failure->error());
    else if (const auto* running = dynamic_cast<const app::UpdateInProgress<T>*>(state.get()))
        details = idsOf(running->updatingData(), running->areAllDataAffected());
    return (state->toString().section(u'(', 0, 0) + u' ' + details).trimmed();
}

} // namespace test::light_management
