/*
 * Exercises the task-module and caller mappings against the fixture's simulated controller, and
 * separately checks the default HCL curve. The tests seed or alter the controller's resources, run
 * one mapping call to its end with runTask, then judge it by the outcome and by the requests it
 * caused. Request counts are taken before a call, so that writesSince reports just the writes of
 * the step under test. Ids such as n1 come from the controller as it creates objects, so their
 * numbers depend on how many were created earlier in the same test.
 */
#include "support/controller/aggregated_group_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "infrastructure/rest_api/dto/task_modules/color_sequencer.h"

namespace {

using test::AggregatedGroupFixture;
using Json = test::ResourceStore::Json;

class MappingsTest : public AggregatedGroupFixture
{
protected:
    // The id doubles as the module's name; only the input varies between the modules, since that
    // is what the lookup by switch has to tell apart.
    void addTouchDim(const char* id, const char* input)
    {
        addListed(QStringLiteral("rest/devices/taskmodules"), "modules",
            Json { { "active", true }, { "id", id }, { "name", id }, { "type", "touchdim" },
                { "input", input } });
    }

    // Visits the variant because the id sits in whichever module kind is held. The list's order is
    // kept, so comparisons with the result check order as well as content.
    QStringList idsOf(const QList<dto::TaskModule>& modules)
    {
        QStringList ids;
        for (const dto::TaskModule& module : modules)
            ids.append(std::visit([](const auto& variant) { return variant.id; }, module));
        return ids;
    }
};

TEST_F(MappingsTest, TouchDimsAreFoundByTheWholeSwitchId)
{
    // The inputs come with and without a leading slash, and s1 is both a prefix of s12 and the
    // first segment of s1/extra, so a lookup that merely compared prefixes would return too much.
    addTouchDim("td1", "/rest/devices/controls/switches/s1");
    addTouchDim("td12", "rest/devices/controls/switches/s12");
    addTouchDim("tdb", "/rest/devices/controls/switches/broadcast");
    addTouchDim("tdx", "/rest/devices/controls/switches/s1/extra");

    // "s" begins several of the ids but equals none, so it must yield an empty list and no error.
    const struct
    {
        const char* switchId;
        QStringList found;
    } rows[] = {
        { "s1", { QStringLiteral("td1") } },
        { "s12", { QStringLiteral("td12") } },
        { "s", {} },
        { "broadcast", { QStringLiteral("tdb") } },
    };
    const auto listed = test::runTask(taskModuleMapping->getTaskModuleList());
    ASSERT_FALSE(listed.threw());
    // Groups the list read above in one go; each row then checks that this grouping and the
    // separate lookup by switch id agree.
    const QHash<QString, QList<dto::TaskModule>> bySwitch
        = infra::TaskModuleMapping::touchDimsBySwitch(*listed.value);
    for (const auto& row : rows) {
        const QString switchId = QString::fromLatin1(row.switchId);
        const auto found = test::runTask(taskModuleMapping->getTaskModulesBySwitchId(switchId));
        ASSERT_FALSE(found.threw()) << row.switchId;
        EXPECT_EQ(idsOf(*found.value), row.found) << row.switchId;
        // The broadcast id is checked through the lookup alone; the grouping's answer for it is
        // left out of the comparison.
        if (switchId != infra::TaskModuleMapping::broadcastSwitchId()) {
            EXPECT_EQ(idsOf(bySwitch.value(switchId)), row.found) << "by switch: " << row.switchId;
        }
    }
    // Everything after "switches/" counts as the id, slash included, which is why tdx has a key of
    // its own and does not appear under s1.
    EXPECT_EQ(idsOf(bySwitch.value(QStringLiteral("s1/extra"))), QStringList { QStringLiteral("tdx") });
    const auto broadcast = test::runTask(taskModuleMapping->getBroadcastSwitchTaskModule());
    // There are two layers here: the outcome's value and the optional module inside it. Both are
    // unwrapped below, and std::get throws if the module is not a touch dim.
    ASSERT_TRUE(broadcast.value->has_value());
    EXPECT_EQ(std::get<dto::TouchDim>(**broadcast.value).id, QStringLiteral("tdb"));
}

TEST_F(MappingsTest, SwitchRelatedTaskModuleByFunction)
{
    // The POST comes first in each row because the later paths need the id it returns. switchOnly
    // also turns dimming off, and does so before the input is connected.
    const struct
    {
        domain::SwitchFunction function;
        QStringList writes;
    } rows[] = {
        { domain::SwitchFunction::switchOnly,
            { QStringLiteral(R"(POST rest/devices/taskmodules {"name":"Button s1","type":"touchdim"})"),
                QStringLiteral(R"(PUT rest/devices/taskmodules/n1 {"dimMode":"DimNone"})"),
                QStringLiteral(
                    R"(PUT rest/devices/taskmodules/n1 {"input":"/rest/devices/controls/switches/s1"})") } },
        { domain::SwitchFunction::touchDim,
            { QStringLiteral(R"(POST rest/devices/taskmodules {"name":"Button s1","type":"touchdim"})"),
                QStringLiteral(
                    R"(PUT rest/devices/taskmodules/n2 {"input":"/rest/devices/controls/switches/s1"})") } },
        { domain::SwitchFunction::colorTouchDim,
            { QStringLiteral(R"(POST rest/devices/taskmodules {"name":"Button s1","type":"colortouchdim"})"),
                QStringLiteral(
                    R"(PUT rest/devices/taskmodules/n3 {"input":"/rest/devices/controls/switches/s1"})") } },
    };
    for (const auto& row : rows) {
        // The rows share one controller, so each counts from its own start; the new modules are
        // numbered on from row to row as n1, n2 and n3.
        const qsizetype from = requestCount();
        const auto created = test::runTask(
            taskModuleMapping->createSwitchRelatedTaskModule(pushButton(QStringLiteral("s1"), row.function)));
        ASSERT_FALSE(created.threw());
        EXPECT_EQ(writesSince(from), row.writes);
    }
}

TEST_F(MappingsTest, ModuleWithoutIdGetsNoInput)
{
    // A successful status with an empty object: the creation looks accepted, yet there is no id to
    // build the next path from.
    controller->injectReply({ 200, "{}" });
    const qsizetype from = requestCount();

    const auto created
        = test::runTask(taskModuleMapping->createSwitchRelatedTaskModule(pushButton(QStringLiteral("s1"))));

    ASSERT_TRUE(created.threw());
    // The outcome holds the failure as an exception pointer, so it has to be rethrown before its
    // type can be checked.
    EXPECT_THROW(std::rethrow_exception(created.error), domain::DomainErrorException);
    // The one write is the POST; the PUT that would set the input must not follow it.
    EXPECT_EQ(writesSince(from).size(), 1);
}

TEST_F(MappingsTest, ListsReadEveryEntryWithItsDetails)
{
    // The injected status answers one request only, so the first listing fails as a whole and the
    // second one succeeds.
    controller->injectStatus(404);
    EXPECT_TRUE(test::runTask(taskModuleMapping->getTaskModuleList()).threw());

    const auto modules = test::runTask(taskModuleMapping->getTaskModuleList());
    ASSERT_FALSE(modules.threw());
    EXPECT_EQ(idsOf(*modules.value), QStringList({ QStringLiteral("tm1"), QStringLiteral("tm2") }));
    const auto sensorGroupList = test::runTask(taskModuleMapping->getSensorGroupList());
    ASSERT_FALSE(sensorGroupList.threw());
    ASSERT_EQ(sensorGroupList.value->size(), 1);
    EXPECT_EQ(std::get<dto::MotionSensorGroup>(sensorGroupList.value->front()).id, QStringLiteral("msg1"));
}

TEST_F(MappingsTest, NothingToDeleteSendsNothing)
{
    // Counts all requests and not just writes, so that a needless read for an empty list would
    // fail the test too.
    const qsizetype from = requestCount();
    EXPECT_FALSE(test::runTask(taskModuleMapping->deleteTaskModules({})).threw());
    EXPECT_FALSE(test::runTask(callerMapping->deleteCallers({})).threw());
    EXPECT_EQ(requestCount(), from);
}

TEST_F(MappingsTest, SwitchCallersAreCreatedFoundByExactSwitchIdAndRemoved)
{
    // The caller created here gets the id n1, which the rows and the deletion below rely on.
    ASSERT_FALSE(test::runTask(callerMapping->createSwitchCaller(pushButton(QStringLiteral("s12")))).threw());

    // c1 belongs to the fixture's sw1. The s1 row has no callers although s12 starts with it, so a
    // prefix match would wrongly find n1.
    const struct
    {
        const char* switchId;
        QStringList callers;
    } rows[] = {
        { "sw1", { QStringLiteral("c1") } },
        { "s12", { QStringLiteral("n1") } },
        { "s1", {} },
    };
    for (const auto& row : rows) {
        const auto found
            = test::runTask(callerMapping->getSwitchCallersFromInput(QString::fromLatin1(row.switchId)));
        ASSERT_FALSE(found.threw()) << row.switchId;
        QStringList ids;
        for (const dto::SwitchCaller& caller : *found.value)
            ids.append(caller.id);
        EXPECT_EQ(ids, row.callers) << row.switchId;
    }
    // Looks directly into the controller's store, so the stored fields are checked without going
    // through the mapping's own parsing.
    const auto created = controller->resources().get(QStringLiteral("rest/devices/scenes/scenecallers/n1"));
    EXPECT_EQ(created->at("active"), true);
    EXPECT_EQ(created->at("type"), "switchcaller");

    qsizetype from = requestCount();
    // Removing for s1 must leave the caller of s12 alone; reads are allowed here, writes are not.
    ASSERT_FALSE(
        test::runTask(callerMapping->removeSwitchRelatedCallers(pushButton(QStringLiteral("s1")))).threw());
    EXPECT_EQ(writesSince(from), QStringList());

    from = requestCount();
    ASSERT_FALSE(
        test::runTask(callerMapping->removeSwitchRelatedCallers(pushButton(QStringLiteral("s12")))).threw());
    EXPECT_EQ(
        writesSince(from), QStringList({ QStringLiteral("DELETE rest/devices/scenes/scenecallers/n1") }));
}

TEST_F(MappingsTest, CallerWithoutIdMeansTheFirmwareLacksTheFunction)
{
    controller->injectReply({ 200, "{}" });

    const auto created = test::runTask(callerMapping->createCaller(QStringLiteral("Button")));

    ASSERT_TRUE(created.threw());
    // Caught by hand because the error code and the text are both checked; an exception of another
    // type leaves the test body and fails the test.
    try {
        std::rethrow_exception(created.error);
    } catch (const domain::DomainErrorException& error) {
        EXPECT_EQ(error.error(), domain::DomainError::unsupported);
        EXPECT_STREQ(
            error.what(), "Quorvane Firmware not support this function. Please update to 1.14 or above");
    }
}

TEST(HclDefaultCurveTest, IsAColourSequencerBodyWarmAtNightAndCoolAtNoon)
{
    const Json curve = infra::HclDefaultCurve().asJson();

    EXPECT_FALSE(curve.contains("id"));
    EXPECT_FALSE(curve.contains("name"));
    // The curve is only a body, so the fields the parser also needs are added to a copy before it
    // is read as a full module.
    Json module = curve;
    module.update(
        Json { { "active", true }, { "id", "x" }, { "name", "HCL" }, { "type", "colorsequencer" } });
    const auto sequencer = dto::fromJson<dto::ColorSequencer>(module);
    qint64 minutes = 0;
    qint64 midnight = 0;
    qint64 noon = 0;
    // minutes is the start time of the current step, summed from the distances before it: the
    // first step starts at 0, and noon is the step that starts at 12 * 60 = 720.
    for (const dto::ColorSequence& step : sequencer.colorSequence) {
        ASSERT_TRUE(step.colorTemperatureActive);
        const qint64 kelvin = step.colorTemperature->value;
        EXPECT_GE(kelvin, step.colorTemperature->minimum);
        EXPECT_LE(kelvin, step.colorTemperature->maximum);
        if (minutes == 0)
            midnight = kelvin;
        // Needs a step that starts exactly at 720; if the curve passed over that minute, noon
        // would stay 0 and the last check would fail.
        if (minutes == 12 * 60)
            noon = kelvin;
        // Added after the checks, so that they see the step's start and not its end.
        minutes += step.distanceToNext;
    }
    // The distance of the last step leads back to midnight, so all of them together make up 1440
    // minutes.
    EXPECT_EQ(minutes, 24 * 60);
    EXPECT_EQ(midnight, 2700);
    EXPECT_EQ(noon, 6500);
}

} // namespace
