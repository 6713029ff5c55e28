/*
 * Builds a group and a scene repository on the clients and mappings of the base fixture and gives
 * tests short ways to read, alter and reload their data. A test reads through group(), which runs
 * a lookup, or held(), which takes only what the repository has now. logInAgain() swaps the
 * repositories while the simulated controller stays, so a later read shows what was stored there.
 */
#pragma once

#include "infrastructure/light_management/device_repositories/device_repositories_fixture.h"
#include "infrastructure/light_management/group/rest_group_repository.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"

namespace test {

// The group and scene repositories over the caching clients on the realistic installation, after the
// logical devices were read, as the first load after a login does.
class GroupRepositoryFixture : public DeviceRepositoriesFixture
{
protected:
    using Json = ResourceStore::Json;
    using Group = domain::Group;

    GroupRepositoryFixture()
    {
        installRealisticGroupsAndScenes(*controller);
        valueOf(logicalDevices->findAll());
    }

    Group group(const char* id)
    {
        const auto found = valueOf(repository->findByIds(ids({ id })));
        // A miss marks the test as failed but does not stop it; the empty group lets the caller
        // carry on.
        if (found.size() != 1) {
            ADD_FAILURE() << "no group " << id;
            return Group({});
        }
        return *found.begin();
    }

    // Reports no failure for an unknown id: the empty group only shows up in the caller's
    // comparison.
    Group held(const char* id) const
    {
        return repository->getById(QString::fromLatin1(id)).value_or(Group({}));
    }

    domain::LogicalDeviceValue device(const char* id) const
    {
        const auto found = logicalDevices->getById(QString::fromLatin1(id));
        if (!found)
            throw std::out_of_range(std::string("no logical device ") + id + " among "
                + std::to_string(logicalDevices->state().size()));
        return *found;
    }

    // Replaces fields of a stored object.
    void patch(const QString& path, const Json& fields)
    {
        Json object = controller->resources().get(path).value_or(Json::object());
        // A null field removes that key, and a path with nothing stored starts from an empty
        // object.
        object.merge_patch(fields);
        controller->resources().set(path, object);
    }

    // As a logout and a new login leave it: every cache empty, every repository new.
    void logInAgain()
    {
        devices->invalidateAll();
        groups->invalidateAll();
        scenes->invalidateAll();
        sensorGroups->invalidateAll();
        taskModules->invalidateAll();
        repository->dispose();
        logicalDevices->dispose();
        logicalDevices = std::make_shared<infra::RestLogicalDeviceRepository>(lights, sensors, switches);
        valueOf(logicalDevices->findAll());
        // makeRepository() passes on the current logicalDevices and sceneRepository, so both are
        // replaced before it runs.
        sceneRepository = makeSceneRepository();
        repository = makeRepository();
    }

    std::shared_ptr<infra::RestLightSceneRepository> makeSceneRepository()
    {
        return std::make_shared<infra::RestLightSceneRepository>(
            scenes, groups, taskModules, aggregatedGroupMapping);
    }

    std::shared_ptr<infra::RestGroupRepository> makeRepository()
    {
        return std::make_shared<infra::RestGroupRepository>(groups, taskModules, aggregatedGroupMapping,
            logicalDevices, switches, taskModuleMapping, sceneRepository);
    }

    // Must stay declared before repository, whose initialiser reads it.
    std::shared_ptr<infra::RestLightSceneRepository> sceneRepository = makeSceneRepository();
    std::shared_ptr<infra::RestGroupRepository> repository = makeRepository();
};

} // namespace test
