#pragma once

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/group/group.h"

namespace app {

// A group was created; holds the created group.
class CreateGroupFinished final : public UpdateFinished<domain::Group>
{
public:
    using UpdateFinished::UpdateFinished;

protected:
    QString typeName() const override { return QStringLiteral("CreateGroupFinished"); }
};

} // namespace app
