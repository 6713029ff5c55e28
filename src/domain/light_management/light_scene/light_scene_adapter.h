#pragma once

#include "domain/light_management/light_scene/light_scene.h"

#include <QCoro/QCoroTask>

namespace domain {

// Scene operations that are no reads or writes of the scene itself.
class LightSceneAdapter
{
public:
    virtual ~LightSceneAdapter() = default;

    // Applies the scene on the controller; finishes once what the scene changed can be read again.
    virtual QCoro::Task<> triggerScene(LightScene scene) = 0;
};

} // namespace domain
