#include "domain/light_management/light_scene/light_scene_create_service.h"

#include "domain/light_management/light_scene/light_scene_repository.h"

namespace domain {
namespace {

// The repository travels as a parameter, so the work does not depend on the service staying alive.
QCoro::Task<LightScene> createAndCopy(std::shared_ptr<LightSceneRepository> repository, QString iconTag,
    QString name, std::optional<LightScene> sceneTemplate)
{
    // Checks the name before the first request.
    LightScene scene = LightScene::createNew(std::move(iconTag), name);
    QCoro::Task<LightScene> creating = repository->create(std::move(scene));
    LightScene created = co_await std::move(creating);
    if (!sceneTemplate)
        co_return created;
    QCoro::Task<LightScene> updating = repository->update(created.copySettingsFromTemplate(*sceneTemplate));
    LightScene stored = co_await std::move(updating);
    co_return stored;
}

} // namespace

LightSceneCreateService::LightSceneCreateService(std::shared_ptr<LightSceneRepository> repository)
    : m_repository(std::move(repository))
{
}

QCoro::Task<LightScene> LightSceneCreateService::createScene(
    QString iconTag, QString name, std::optional<LightScene> sceneTemplate)
{
    return createAndCopy(m_repository, std::move(iconTag), std::move(name), std::move(sceneTemplate));
}

} // namespace domain
