#pragma once

#include "domain/light_management/light_scene/light_scene.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {

class LightSceneRepository;

// Creates scenes, optionally with the groups and functions of another scene.
class LightSceneCreateService
{
public:
    explicit LightSceneCreateService(std::shared_ptr<LightSceneRepository> repository);

    // An invalid name throws DomainErrorException(nameValidation) before anything is written. When copying
    // the template's settings fails, the scene stays created without them and the failure reaches the
    // caller. Returns the scene as stored, with the template's settings when one is given.
    QCoro::Task<LightScene> createScene(
        QString iconTag, QString name, std::optional<LightScene> sceneTemplate = std::nullopt);

private:
    std::shared_ptr<LightSceneRepository> m_repository;
};

} // namespace domain
