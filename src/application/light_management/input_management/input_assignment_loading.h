#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"

namespace app {

// A load or a write of the input details is running; it names no groups.
class InputAssignmentLoading final : public UpdateState<domain::Group>
{
public:
    Data updatingData() const { return {}; }

    QString toString() const override { return QStringLiteral("InputAssignmentLoading(updatingData: {})"); }

protected:
    bool sameFields(const UpdateState<domain::Group>&) const override { return true; }
    size_t fieldHash(size_t seed) const override { return seed; }
};

} // namespace app
