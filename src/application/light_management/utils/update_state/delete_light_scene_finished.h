#pragma once

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/light_scene/light_scene.h"

namespace app {

// Scenes were deleted; built for all scenes.
class DeleteLightSceneFinished final : public UpdateFinished<domain::LightScene>
{
public:
    using UpdateFinished::UpdateFinished;

    static std::shared_ptr<const DeleteLightSceneFinished> allDataAffected()
    {
        return std::make_shared<const DeleteLightSceneFinished>(AllDataAffected {});
    }

protected:
    QString typeName() const override { return QStringLiteral("DeleteLightSceneFinished"); }
};

} // namespace app
