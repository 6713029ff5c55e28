/*
 * Loads the light management data through the show-children loader and then counts the requests
 * that later reads of task modules, lights and scenes send. The count tells whether the caches
 * were filled: 0 means that the three lists came from memory, 3 that each had to be fetched.
 * Replies and resources of the simulated controller are therefore changed before the load, and the
 * reads come last.
 */
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"

#include "infrastructure/rest_api/rest_api/rest_show_children_api.h"
#include "support/controller/realistic_installation_fixture.h"
#include "support/run_task.h"

namespace {

class ShowChildrenConfigurationLoaderTest : public test::RealisticInstallationFixture
{
protected:
    void load()
    {
        infra::ShowChildrenConfigurationLoader loader(taskModules, sensorGroups,
            std::make_shared<infra::RestShowChildrenApi>(caller, apiUtils), devices, groups, scenes, nullptr);
        // A failed assertion leaves load() but not the test that called it.
        ASSERT_FALSE(test::runTask(loader.loadConfiguration()).threw());
    }

    // How many requests the first reads of a login send after the load.
    qsizetype requestsOfFirstReads()
    {
        const qsizetype from = requestCount();
        EXPECT_FALSE(test::runTask(taskModules->getTaskModuleList()).threw());
        EXPECT_FALSE(test::runTask(devices->getLightList()).threw());
        EXPECT_FALSE(test::runTask(scenes->getSceneList()).threw());
        return requestCount() - from;
    }
};

TEST_F(ShowChildrenConfigurationLoaderTest, OneRequestFillsTheCaches)
{
    const qsizetype from = requestCount();
    load();

    EXPECT_EQ(requestsSince(from), QStringList({ QStringLiteral("GET rest?showChildren") }));
    EXPECT_EQ(requestsOfFirstReads(), 0);
}

TEST_F(ShowChildrenConfigurationLoaderTest, AnAnswerWithoutRestFillsNothing)
{
    controller->injectReply({ 200, QByteArrayLiteral(R"({"other": {}})") });
    load();

    EXPECT_EQ(requestsOfFirstReads(), 3);
}

// The status 500 goes to the load's request; load() itself asserts that the loader does not throw.
TEST_F(ShowChildrenConfigurationLoaderTest, AFailedRequestEndsTheLoadQuietly)
{
    controller->injectStatus(500);
    load();

    EXPECT_EQ(requestsOfFirstReads(), 3);
}

// The group cache cannot take a malformed group list; the clients after it are filled all the same.
TEST_F(ShowChildrenConfigurationLoaderTest, AFailedFillSkipsOnlyThatClient)
{
    // The number 5 stands where a list belongs.
    controller->resources().set(QStringLiteral("rest/devices/lights/groups"), { { "groups", 5 } });
    load();

    EXPECT_EQ(requestsOfFirstReads(), 0);
}

} // namespace
