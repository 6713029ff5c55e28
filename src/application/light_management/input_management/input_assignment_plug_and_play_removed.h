#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"

namespace app {

// The running write has switched the controller's plug-and-play for push-buttons off.
class InputAssignmentPlugAndPlayRemoved final : public UpdateState<domain::Group>
{
public:
    QString toString() const override { return QStringLiteral("InputAssignmentPlugAndPlayRemoved()"); }

protected:
    bool sameFields(const UpdateState<domain::Group>&) const override { return true; }
    size_t fieldHash(size_t seed) const override { return seed; }
};

} // namespace app
