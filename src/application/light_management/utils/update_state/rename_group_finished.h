#pragma once

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/group/group.h"

namespace app {

// A group was renamed; holds the group as stored with its new name.
class RenameGroupFinished final : public UpdateFinished<domain::Group>
{
public:
    using UpdateFinished::UpdateFinished;

protected:
    QString typeName() const override { return QStringLiteral("RenameGroupFinished"); }
};

} // namespace app
