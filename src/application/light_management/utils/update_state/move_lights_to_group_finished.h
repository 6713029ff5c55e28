#pragma once

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/group/group.h"

namespace app {

// Lights moved between groups; holds the groups involved, the target first.
class MoveLightsToGroupFinished final : public UpdateFinished<domain::Group>
{
public:
    using UpdateFinished::UpdateFinished;

protected:
    QString typeName() const override { return QStringLiteral("MoveLightsToGroupFinished"); }
};

} // namespace app
