#include "group_session_fixture.h"

#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "support/light_management/state_lines.h"
#include "support/run_task.h"

namespace test::light_management {

namespace {

QString groupPath(const char* id)
{
    return QStringLiteral("rest/devices/lights/groups/") + QString::fromLatin1(id);
}

} // namespace

GroupSessionFixture::GroupSessionFixture(double timeScale)
    : LoggedInFixture(timeScale)
{
}

void GroupSessionFixture::SetUp()
{
    LoggedInFixture::SetUp();
    if (HasFatalFailure())
        return;
    // The first load after a login reads the logical devices; groups take their features from them.
    ASSERT_FALSE(runTask(get<domain::LogicalDeviceRepository>()->findAll()).threw());
    groups = get<app::GetGroupsCubit>();
    log.watch(QStringLiteral("groups"), *groups, groupRows);
}

void GroupSessionFixture::nameOnController(
    std::initializer_list<std::pair<const char*, const char*>> idsAndNames)
{
    for (const auto& [id, name] : idsAndNames)
        ASSERT_TRUE(controller->resources().merge(groupPath(id), { { "name", name } })) << id;
}

QString GroupSessionFixture::nameOnController(const char* id) const
{
    return QString::fromStdString(controller->resources().get(groupPath(id))->at("name").get<std::string>());
}

void GroupSessionFixture::loadGroups()
{
    const auto loaded = runTask(groups->getAllGroups());
    ASSERT_TRUE(loaded.finished && !loaded.threw());
    settle();
}

domain::Group GroupSessionFixture::held(const char* id)
{
    const auto group = get<domain::GroupRepository>()->getById(QString::fromLatin1(id));
    EXPECT_TRUE(group.has_value()) << id;
    return group.value_or(domain::Group::createNewWithoutValidation(QString()));
}

} // namespace test::light_management
