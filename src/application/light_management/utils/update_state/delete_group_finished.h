#pragma once

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/group/group.h"

namespace app {

// Groups were deleted; built for all groups, so readers reload every group.
class DeleteGroupFinished final : public UpdateFinished<domain::Group>
{
public:
    using UpdateFinished::UpdateFinished;

    static std::shared_ptr<const DeleteGroupFinished> allDataAffected()
    {
        return std::make_shared<const DeleteGroupFinished>(AllDataAffected {});
    }

protected:
    QString typeName() const override { return QStringLiteral("DeleteGroupFinished"); }
};

} // namespace app
