/*
 * Carries no fields of its own, so sameFields accepts whatever it is given and fieldHash hands the
 * seed back unchanged, which keeps equal states hashing alike.
 */
#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"

namespace app {

// Nothing loaded yet.
class InputAssignmentInitial final : public UpdateState<domain::Group>
{
public:
    QString toString() const override { return QStringLiteral("InputAssignmentInitial()"); }

protected:
    bool sameFields(const UpdateState<domain::Group>&) const override { return true; }
    size_t fieldHash(size_t seed) const override { return seed; }
};

} // namespace app
