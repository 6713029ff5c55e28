/*
 * Checks the sequence that triggering a scene sets off: the call, a pause, the dropping of cached
 * records and the reloads. Two caching clients and a listener on the controller write to one
 * shared log, so drops and requests appear there in the order they happen. A timer restarted at
 * each POST gives the length of the pause, read when the first reload arrives.
 */
#include "infrastructure/light_management/light_scene/rest_light_scene_adapter.h"

#include "scene_fixture.h"

#include "foundation/async/time_source.h"

#include <QElapsedTimer>

namespace {

using Json = test::ResourceStore::Json;

// Caching clients that also note in a shared log when records are dropped.
class NotingGroupApi : public infra::CachedGroupRestApi
{
public:
    NotingGroupApi(std::shared_ptr<infra::IGroupRestApi> plain, std::shared_ptr<infra::IRestCaller> caller,
        std::shared_ptr<infra::ApiUtils> apiUtils, std::shared_ptr<QStringList> log)
        : infra::CachedGroupRestApi(std::move(plain), std::move(caller), std::move(apiUtils))
        , m_log(std::move(log))
    {
    }

    void invalidateIds(foundation::OrderedSet<QString> groupIds) override
    {
        // The ids are joined before the set is moved on to the base class. An empty set gives a
        // line ending in a space, which the second row of the test expects.
        m_log->append(
            QStringLiteral("groups dropped ") + QStringList(groupIds.begin(), groupIds.end()).join(u','));
        infra::CachedGroupRestApi::invalidateIds(std::move(groupIds));
    }

private:
    std::shared_ptr<QStringList> m_log;
};

class NotingTaskModuleApi : public infra::CachedTaskModuleRestApi
{
public:
    NotingTaskModuleApi(std::shared_ptr<infra::ITaskModuleRestApi> plain,
        std::shared_ptr<infra::IRestCaller> caller, std::shared_ptr<infra::ApiUtils> apiUtils,
        std::shared_ptr<QStringList> log)
        : infra::CachedTaskModuleRestApi(std::move(plain), std::move(caller), std::move(apiUtils))
        , m_log(std::move(log))
    {
    }

    void invalidateIds(foundation::OrderedSet<QString> moduleIds) override
    {
        // Notes only the number, so the expected line needs no ids that are made at run time.
        m_log->append(QStringLiteral("modules dropped ") + QString::number(moduleIds.size()));
        infra::CachedTaskModuleRestApi::invalidateIds(std::move(moduleIds));
    }

private:
    std::shared_ptr<QStringList> m_log;
};

class LightSceneAdapterTest : public test::SceneFixture
{
protected:
    LightSceneAdapterTest()
    {
        patchGroup(QStringLiteral("g2"), Json { { "deviceCount", 1 } });
        run(kitchen->addHclIfNecessary());
        // A further module with g2 as output, so a trigger for that group has several modules to
        // drop; the first row expects four in all.
        const QString second = run(taskModuleMapping->createTaskModule(
            dto::TaskModuleType::colorsequencer, QStringLiteral("HCL evening for group Kitchen")));
        run(taskModules->addOutputGroupToTaskModule(second, QStringLiteral("g2")));
        // Connected after the steps above, so their requests are not logged.
        QObject::connect(
            controller.get(), &test::SimulatedController::requestReceived, controller.get(), [this] {
                const test::SimulatedRequest& request = controller->requests().back();
                // Other reads pass without a log entry, so the expected list holds just the scene
                // call and the two full reloads.
                if (request.method == "POST" || request.path.endsWith(u"?showChildren"))
                    log->append(QString::fromLatin1(request.method) + u' ' + request.path);
                if (request.method == "POST")
                    sinceCall.start();
            });
    }

    // Each group gets a single on/off function; an empty list makes a scene that touches no group.
    domain::LightScene sceneWith(const QStringList& groupIds) const
    {
        domain::LightScene::Scenarios scenarios;
        for (const QString& groupId : groupIds)
            scenarios.insert(groupId, { domain::OnOffFunction { true } });
        return domain::LightScene(QStringLiteral("sun"), QStringLiteral("s1"),
            domain::Name::withoutValidation(QStringLiteral("Bright")), scenarios);
    }

    // Declared before the two clients, because their initialisers pass this pointer on.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    QElapsedTimer sinceCall;
    std::shared_ptr<NotingGroupApi> notingGroups
        = std::make_shared<NotingGroupApi>(groupApi, caller, apiUtils, log);
    std::shared_ptr<NotingTaskModuleApi> notingModules
        = std::make_shared<NotingTaskModuleApi>(taskModuleApi, caller, apiUtils, log);
    std::shared_ptr<infra::RestLightSceneAdapter> adapter
        = std::make_shared<infra::RestLightSceneAdapter>(scenes, notingGroups, notingModules, mapping);
};

// The call, the pause in which the controller applies the scene, the stale records dropped, then the two
// reloads, in this order.
TEST_F(LightSceneAdapterTest, TriggerWaitsThenDropsWhatTheSceneTouchedAndReloads)
{
    struct Row
    {
        QStringList groups;
        QStringList drops;
    };
    const Row rows[] = {
        { { QStringLiteral("g2") },
            { QStringLiteral("groups dropped g2"), QStringLiteral("modules dropped 4") } },
        { {}, { QStringLiteral("groups dropped "), QStringLiteral("modules dropped 0") } },
    };
    const foundation::TimeSource::ScopedScale faster(0.2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.groups.join(u','));
        // Loads the records before each row, as the previous trigger dropped some; clearing the
        // log afterwards keeps these reads out of the comparison.
        run(mapping->findAll());
        log->clear();
        qint64 pause = 0;
        const QMetaObject::Connection reloads = QObject::connect(
            controller.get(), &test::SimulatedController::requestReceived, controller.get(), [&] {
                // Only the first reload sets the pause; the second would otherwise replace it with
                // a longer time.
                if (pause == 0 && controller->requests().back().path.endsWith(u"?showChildren"))
                    pause = sinceCall.elapsed();
            });

        run(adapter->triggerScene(sceneWith(row.groups)));
        // The lambda refers to pause, which ends with this pass of the loop, while the controller
        // lives on and could still call it.
        QObject::disconnect(reloads);

        EXPECT_EQ(*log,
            QStringList({ QStringLiteral("POST rest/devices/scenes/scenecallers/appcaller?sceneId=s1") })
                + row.drops
                + QStringList({ QStringLiteral("GET rest/devices/lights/groups?showChildren"),
                    QStringLiteral("GET rest/devices/taskmodules?showChildren") }));
        // Coarse timers may fire up to 5 % early.
        EXPECT_GE(pause, 90);
    }
}

} // namespace
