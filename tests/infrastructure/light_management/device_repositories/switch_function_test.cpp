/*
 * Checks which task modules and scene callers the controller holds after the function of a
 * push-button changes through the logical device repository. A test writes the objects of a
 * starting function straight into the controller's resources, clears the caches, runs an update
 * and compares the resulting objects or the writes that were sent. Failed and lost answers are
 * injected to see that the repository then shows what the controller holds. The starting state
 * must be installed before failures are armed or requests are marked.
 */
#include "device_repositories_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "support/controller/lost_answer.h"
#include "support/log_capture.h"

namespace {

using domain::SwitchFunction;
using test::DeviceRepositoriesFixture;
using Json = test::ResourceStore::Json;

// The objects installed for "s1" carry this name, and so does a module that a rewrite creates for
// it. That is how modules without an input can still be counted.
const QString s1Name = QStringLiteral("LMS Quorvane DALI Key 4; Instance 0");

// The push-button functions: how the controller's objects change when one changes through the logical
// device repository.
class SwitchFunctionTest : public DeviceRepositoriesFixture
{
protected:
    // Replaces whatever serves "s1" on the controller by the objects of `function`: task modules and callers
    // with an output or scene each, so a rewrite shows.
    void installFunction(SwitchFunction function)
    {
        // Removing the old objects first lets rows run one after another on the same controller
        // without a module of the previous row still serving the push-button.
        removeObjectsOf(QStringLiteral("s1"));
        const Json input = "/rest/devices/controls/switches/s1";
        // A module created by a rewrite has no outputs, so this group tells the two cases apart:
        // "[g1]" means the installed module was kept, "[]" that a new one took its place.
        const Json office = Json::array(
            { Json { { "id", "g1" }, { "name", "Office" }, { "url", "rest/devices/lights/groups/g1" } } });
        switch (function) {
        case SwitchFunction::inactive:
            break;
        // Both functions use a module of type "touchdim" and differ in its dimMode alone, so that
        // field has to be part of every comparison between them.
        case SwitchFunction::switchOnly:
        case SwitchFunction::touchDim:
            addListed(QStringLiteral("rest/devices/taskmodules"), "modules",
                Json { { "active", true }, { "id", "own" }, { "name", s1Name.toStdString() },
                    { "type", "touchdim" },
                    { "dimMode", function == SwitchFunction::switchOnly ? "DimNone" : "DimBoth" },
                    { "input", input }, { "outputs", office } });
            break;
        case SwitchFunction::colorTouchDim:
            addListed(QStringLiteral("rest/devices/taskmodules"), "modules",
                Json { { "active", true }, { "id", "own" }, { "name", s1Name.toStdString() },
                    { "type", "colortouchdim" }, { "colorMode", "ColorTemperature" }, { "input", input },
                    { "outputs", office } });
            break;
        case SwitchFunction::scene:
            // The caller starts with scene sc1, while the tests that move to scenes ask for sc2. A
            // scene left over from the start therefore shows in the result.
            addListed(QStringLiteral("rest/devices/scenes/scenecallers"), "callers",
                Json { { "active", true }, { "id", "own" }, { "name", s1Name.toStdString() },
                    { "type", "switchcaller" },
                    { "devices",
                        Json::array({ Json { { "id", "s1" }, { "type", "pushbutton" },
                            { "name", s1Name.toStdString() },
                            { "url", "rest/devices/controls/switches/s1" } } }) },
                    { "scenes",
                        Json::array({ Json { { "id", "sc1" }, { "name", "Morning" },
                            { "url", "rest/devices/scenes/sc1" } } }) } });
            break;
        }
        // The objects were written into the controller's resources directly, which the cached
        // clients do not notice. They are emptied first, and the full read then gives stored() the
        // push-button with its new function.
        devices->invalidateAll();
        taskModules->invalidateAll();
        scenes->invalidateAll();
        valueOf(logicalDevices->findAll());
    }

    // The task modules whose input is the push-button and the callers that list it, one line each, ids left
    // out: what a reader of the controller sees of its function.
    QStringList objectsOf(const QString& switchId) const
    {
        QStringList lines;
        for (const Json& module : listed(QStringLiteral("rest/devices/taskmodules"), "modules")) {
            // A module without an input yields empty text here and is skipped. A new module that
            // has not been connected yet does not count as a function of the push-button.
            if (module.value("input", "") != "/rest/devices/controls/switches/" + switchId.toStdString())
                continue;
            std::string line = module.value("type", "") + " " + module.value("name", "");
            // The mode is added for "touchdim" alone. A module with DimNone then reads as
            // "touchdim", the name, "DimNone outputs []", matching what expectedObject() builds.
            if (module.value("type", "") == "touchdim")
                line += " " + module.value("dimMode", "");
            lines.append(QString::fromStdString(line + " outputs " + idsIn(module, "outputs")));
        }
        for (const Json& caller : listed(QStringLiteral("rest/devices/scenes/scenecallers"), "callers")) {
            if (idsIn(caller, "devices").find(switchId.toStdString()) == std::string::npos)
                continue;
            lines.append(QString::fromStdString(caller.value("type", "") + " " + caller.value("name", "")
                + (caller.value("active", false) ? " active" : " inactive") + " devices "
                + idsIn(caller, "devices") + " scenes " + idsIn(caller, "scenes")));
        }
        return lines;
    }

    // The writes since `from`, as "METHOD path body".
    QStringList writesSince(qsizetype from) const
    {
        QStringList writes = requestsSince(from);
        // Drops the reads, whose number depends on what is cached, and keeps the order of the
        // remaining requests.
        writes.removeIf([](const QString& line) { return line.startsWith(u"GET "); });
        return writes;
    }

    // Builds a copy with other scenes and takes everything else, including the function, from the
    // given push-button. A change of function must therefore be made before this call.
    static domain::BasicSwitch withScenes(
        const domain::BasicSwitch& pushButton, std::initializer_list<const char*> sceneIds)
    {
        return domain::BasicSwitch(pushButton.groupIds(), pushButton.id(), pushButton.name(), ids(sceneIds),
            pushButton.buttonState(), pushButton.switchFunction());
    }

    // Returns what the repository holds at this moment, without running a task. The id must be
    // known after an earlier full read, because the result is dereferenced unchecked.
    domain::BasicSwitch stored(const char* id) const
    {
        return *logicalDevices->getById(QString::fromLatin1(id))->as<domain::BasicSwitch>();
    }

    // The line objectsOf() should give for "s1". `untouched` says whether the installed module
    // survived; it affects the outputs only and has no influence on the scene caller, which is
    // expected with sc2.
    static QString expectedObject(SwitchFunction function, bool untouched)
    {
        const QString outputs = untouched ? QStringLiteral("[g1]") : QStringLiteral("[]");
        switch (function) {
        case SwitchFunction::switchOnly:
            return QStringLiteral("touchdim ") + s1Name + QStringLiteral(" DimNone outputs ") + outputs;
        case SwitchFunction::touchDim:
            return QStringLiteral("touchdim ") + s1Name + QStringLiteral(" DimBoth outputs ") + outputs;
        case SwitchFunction::colorTouchDim:
            return QStringLiteral("colortouchdim ") + s1Name + QStringLiteral(" outputs ") + outputs;
        case SwitchFunction::scene:
            return QStringLiteral("switchcaller ") + s1Name
                + QStringLiteral(" active devices [s1] scenes [sc2]");
        case SwitchFunction::inactive:
            break;
        }
        // Reached for the inactive function, which has no object. Callers test the text for being
        // empty and then expect an empty list.
        return {};
    }

    // The task modules named after "s1", wired or not.
    qsizetype modulesNamedAfterS1() const
    {
        // Counts by name rather than by input, so a module left behind by a failed rewrite is
        // found even though objectsOf() does not list it.
        const QList<Json> modules = listed(QStringLiteral("rest/devices/taskmodules"), "modules");
        return std::ranges::count_if(
            modules, [](const Json& module) { return module.value("name", "") == s1Name.toStdString(); });
    }

private:
    // Reads the list and then the record of each entry, since an update may change the record
    // alone. An entry without a record stands for itself. The collection must exist, as its lookup
    // is dereferenced directly.
    QList<Json> listed(const QString& collection, const char* listKey) const
    {
        QList<Json> objects;
        const Json list = *controller->resources().get(collection);
        for (const Json& entry : list.at(listKey)) {
            const QString path = collection + u'/' + QString::fromStdString(entry.value("id", ""));
            objects.append(controller->resources().get(path).value_or(entry));
        }
        return objects;
    }

    static std::string idsIn(const Json& object, const char* key)
    {
        std::string text = "[";
        // Text longer than the opening bracket means an id has already been added, so a separator
        // is due: two scenes give "[sc1, sc3]". A missing key counts as an empty array and gives
        // "[]".
        for (const Json& member : object.value(key, Json::array()))
            text += (text.size() > 1 ? ", " : "") + member.value("id", "");
        return text + "]";
    }

    // Stores the object in two places, in the collection's list and under its own path, because
    // the controller serves both. The object is taken by value, as its url is filled in here.
    void addListed(const QString& collection, const char* listKey, Json object)
    {
        const QString path = collection + u'/' + QString::fromStdString(object.at("id").get<std::string>());
        object["url"] = path.toStdString();
        Json list = *controller->resources().get(collection);
        list[listKey].push_back(object);
        controller->resources().set(collection, list);
        controller->resources().set(path, object);
    }

    void removeObjectsOf(const QString& switchId)
    {
        // A push-button can be served from either collection: a module refers to it by its input,
        // a caller by its devices. Both are searched with the same loop.
        for (const auto& [collection, listKey] :
            { std::pair { QStringLiteral("rest/devices/taskmodules"), "modules" },
                std::pair { QStringLiteral("rest/devices/scenes/scenecallers"), "callers" } }) {
            Json list = *controller->resources().get(collection);
            Json kept = Json::array();
            for (const Json& entry : list.at(listKey)) {
                const QString path = collection + u'/' + QString::fromStdString(entry.value("id", ""));
                // The decision rests on the full record where there is one, since the list entry
                // may not carry the input or the devices.
                const Json object = controller->resources().get(path).value_or(entry);
                const bool serves
                    = object.value("input", "") == "/rest/devices/controls/switches/" + switchId.toStdString()
                    || idsIn(object, "devices").find(switchId.toStdString()) != std::string::npos;
                if (serves)
                    controller->resources().remove(path);
                else
                    kept.push_back(entry);
            }
            // Writing the shortened list back keeps it in step with the removed records; an entry
            // left in it would still be returned by listed().
            list[listKey] = kept;
            controller->resources().set(collection, list);
        }
    }
};

// Runs all 25 pairs of the five functions, including those where nothing changes. Each pair starts
// from freshly installed objects.
TEST_F(SwitchFunctionTest, EveryChangeOfFunctionLeavesTheControllerWithTheObjectsOfTheNewOne)
{
    const SwitchFunction functions[] = { SwitchFunction::inactive, SwitchFunction::switchOnly,
        SwitchFunction::touchDim, SwitchFunction::colorTouchDim, SwitchFunction::scene };
    valueOf(logicalDevices->findAll());
    // The reference is taken before the first change, so an effect on the neighbouring push-button
    // shows in whichever row causes it.
    const QStringList s12Before = objectsOf(QStringLiteral("s12"));
    for (const SwitchFunction from : functions) {
        for (const SwitchFunction to : functions) {
            const QString row = QStringLiteral("%1 -> %2").arg(int(from)).arg(int(to));
            installFunction(from);
            domain::BasicSwitch changed = stored("s1").setSwitchFunction(to);
            // A scene function needs scenes to call, and expectedObject() names sc2. Going from
            // scene to scene therefore still changes something: sc1 has to give way to sc2.
            if (to == SwitchFunction::scene)
                changed = withScenes(changed, { "sc2" });

            const domain::LogicalDeviceValue result = valueOf(logicalDevices->update(changed));

            // When the function stays the same, the module must be kept with its outputs: touch
            // dim to touch dim expects "[g1]". From switch only to touch dim a new module is
            // expected, hence "[]".
            const QString object = expectedObject(to, from == to);
            EXPECT_EQ(
                objectsOf(QStringLiteral("s1")), object.isEmpty() ? QStringList() : QStringList { object })
                << qPrintable(row);
            EXPECT_EQ(result.as<domain::BasicSwitch>()->switchFunction(), to) << qPrintable(row);
            // What the update returned and what the repository hands out afterwards must be the
            // same value, without another read in between.
            EXPECT_EQ(*logicalDevices->getById(QStringLiteral("s1")), result) << qPrintable(row);
            // "s12" shares the leading characters of the id, never the objects.
            EXPECT_EQ(objectsOf(QStringLiteral("s12")), s12Before) << qPrintable(row);
        }
    }
}

// Compares the writes themselves, not just the final state, because their order decides what the
// push-button does if the sequence stops halfway.
TEST_F(SwitchFunctionTest, TheRequestsOfARewriteComeInTheirOrder)
{
    const QString created = QStringLiteral(R"(POST rest/devices/taskmodules {"name":"%1","type":"%2"})");
    const QString input
        = QStringLiteral(R"(PUT rest/devices/taskmodules/%1 {"input":"/rest/devices/controls/switches/%2"})");
    const struct
    {
        const char* name;
        const char* switchId;
        SwitchFunction from;
        SwitchFunction to;
        // An empty list keeps the scenes the push-button already has; otherwise they are replaced
        // before the update.
        std::initializer_list<const char*> scenes;
        QStringList writes;
    } rows[] = {
        { "touch dim to inactive", "s1", SwitchFunction::touchDim, SwitchFunction::inactive, {},
            { QStringLiteral("DELETE rest/devices/taskmodules/own") } },
        { "touch dim to switch only", "s1", SwitchFunction::touchDim, SwitchFunction::switchOnly, {},
            { QStringLiteral("DELETE rest/devices/taskmodules/own"),
                created.arg(s1Name, QStringLiteral("touchdim")),
                QStringLiteral(R"(PUT rest/devices/taskmodules/n1 {"dimMode":"DimNone"})"),
                input.arg(QStringLiteral("n1"), QStringLiteral("s1")) } },
        { "scene B added before scene A is removed", "s1", SwitchFunction::scene, SwitchFunction::scene,
            { "sc2" },
            { QStringLiteral(
                  R"(POST rest/devices/scenes/scenecallers/own {"sceneUrl":"rest/devices/scenes/sc2"})"),
                QStringLiteral("DELETE rest/devices/scenes/scenecallers/own?sceneId=sc1") } },
    };
    // In these rows "own" is the installed object and "n1" the id the controller gave the new one.
    // Just the second row creates an object, so its id is the first one handed out.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        installFunction(row.from);
        domain::BasicSwitch changed = stored(row.switchId).setSwitchFunction(row.to);
        if (row.scenes.size() > 0)
            changed = withScenes(changed, row.scenes);
        const qsizetype before = requestCount();
        valueOf(logicalDevices->update(changed));
        EXPECT_EQ(writesSince(before), row.writes);
    }
}

// Even an update that changes nothing writes for this push-button: it gets a module of its own.
// The second half starts from that module, so the two updates have to stay in this order.
TEST_F(SwitchFunctionTest, APlugAndPlayPushButtonAlwaysGetsObjectsOfItsOwn)
{
    valueOf(logicalDevices->findAll());

    qsizetype before = requestCount();
    // The push-button is passed back unchanged, yet a module is created and then connected to it
    // by its input.
    valueOf(logicalDevices->update(stored("bpb")));
    EXPECT_EQ(writesSince(before),
        QStringList(
            { QStringLiteral(R"(POST rest/devices/taskmodules {"name":"Entrance","type":"touchdim"})"),
                QStringLiteral(
                    R"(PUT rest/devices/taskmodules/n1 {"input":"/rest/devices/controls/switches/bpb"})") }));

    // Still plug and play: moving to scenes writes every scene of the push-button to its new caller.
    before = requestCount();
    // Module n1 from the first update is deleted before the caller n2 is made. The caller then
    // gets its device, is activated, and receives the scenes one by one.
    valueOf(logicalDevices->update(
        withScenes(stored("bpb").setSwitchFunction(SwitchFunction::scene), { "sc1", "sc3" })));
    EXPECT_EQ(writesSince(before),
        QStringList({ QStringLiteral("DELETE rest/devices/taskmodules/n1"),
            QStringLiteral(
                R"(POST rest/devices/scenes/scenecallers {"name":"Entrance","type":"switchcaller"})"),
            QStringLiteral(
                R"(POST rest/devices/scenes/scenecallers/n2 {"deviceUrl":"rest/devices/controls/switches/bpb"})"),
            QStringLiteral(R"(PUT rest/devices/scenes/scenecallers/n2 {"active":true})"),
            QStringLiteral(
                R"(POST rest/devices/scenes/scenecallers/n2 {"sceneUrl":"rest/devices/scenes/sc1"})"),
            QStringLiteral(
                R"(POST rest/devices/scenes/scenecallers/n2 {"sceneUrl":"rest/devices/scenes/sc3"})") }));
    EXPECT_EQ(objectsOf(QStringLiteral("bpb")),
        QStringList({ QStringLiteral("switchcaller Entrance active devices [bpb] scenes [sc1, sc3]") }));
}

TEST_F(SwitchFunctionTest, AFailedRewriteReachesTheCallerAndTheSetShowsWhatTheControllerHolds)
{
    installFunction(SwitchFunction::touchDim);
    // The pattern matches the ids of new modules and not "own". The failure therefore strikes at
    // the first PUT, after the old module was deleted and the new one created.
    controller->failFirst("PUT", QStringLiteral("rest/devices/taskmodules/n\\d+"), 500);

    const auto failed
        = test::runTask(logicalDevices->update(stored("s1").setSwitchFunction(SwitchFunction::switchOnly)));

    EXPECT_THROW(failed.rethrow(), domain::DomainErrorException);
    // The old module is gone and the new one has no input yet: the push-button does nothing now.
    EXPECT_EQ(objectsOf(QStringLiteral("s1")), QStringList());
    // The repository must not go on showing touch dim, nor the requested switch only. With no
    // connected module left on the controller, inactive is the true state.
    EXPECT_EQ(stored("s1").switchFunction(), SwitchFunction::inactive);
    // The switch repository is asked as well, so both views of the push-button agree after the
    // failure.
    EXPECT_EQ(
        valueOf(switches->findByIds(ids({ "s1" }))).begin()->switchFunction(), SwitchFunction::inactive);
}

// A rewrite that fails after it made its new module takes that module back; what it could not take back,
// the next rewrite of the push-button clears, so retries never pile modules up on the controller.
TEST_F(SwitchFunctionTest, AFailedRewriteLeavesNoModuleBehindForGood)
{
    const QString newModule = QStringLiteral("rest/devices/taskmodules/n\\d+");
    const struct
    {
        const char* name;
        bool cleanUpFails;
        // Serves as two expectations: the number of modules left under the name, and the number of
        // log lines about a deletion that failed.
        qsizetype leftAfterFailure;
    } rows[] = {
        { "the new module is deleted again", false, 0 },
        { "its deletion fails too: the retry deletes it", true, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        installFunction(SwitchFunction::touchDim);
        // Lets the new module be created but fails its first PUT, which forces the rewrite to
        // clean up after itself.
        controller->failFirst("PUT", newModule, 500);
        if (row.cleanUpFails)
            controller->failFirst("DELETE", newModule, 500);
        test::LogCapture log;

        const auto failed = test::runTask(
            logicalDevices->update(stored("s1").setSwitchFunction(SwitchFunction::switchOnly)));

        EXPECT_THROW(failed.rethrow(), domain::DomainErrorException);
        EXPECT_EQ(modulesNamedAfterS1(), row.leftAfterFailure);
        EXPECT_EQ(log.lines.filter(QStringLiteral("could not be deleted")).size(), row.leftAfterFailure)
            << log.lines.join(u'\n').toStdString();

        // The armed failures have been used up, so this attempt runs through. In the second row it
        // also meets the leftover module and has to remove it.
        valueOf(logicalDevices->update(stored("s1").setSwitchFunction(SwitchFunction::switchOnly)));

        // One module in both rows: without clearing the leftover, the second row would end with
        // two modules of the same name.
        EXPECT_EQ(modulesNamedAfterS1(), 1);
        EXPECT_EQ(objectsOf(QStringLiteral("s1")),
            QStringList({ expectedObject(SwitchFunction::switchOnly, false) }));
    }
}

// The answer to the deletion of the old module is lost, before or after the controller carried it out: the
// rewrite fails, and the repository shows the function the controller holds then, as a fresh read does.
class LostRewriteAnswer : public SwitchFunctionTest, public ::testing::WithParamInterface<test::Fault>
{
};

TEST_P(LostRewriteAnswer, TheRepositoryShowsTheFunctionTheControllerHolds)
{
    // Separates the two faults: either the controller carried out the deletion and the answer was
    // lost, or the old module is still there.
    const bool applied = GetParam() == test::Fault::appliedAnswerLost;
    installFunction(SwitchFunction::touchDim);
    controller->failFirst("DELETE", QStringLiteral("rest/devices/taskmodules/own"), GetParam());

    const auto failed
        = test::runTask(logicalDevices->update(stored("s1").setSwitchFunction(SwitchFunction::switchOnly)));

    EXPECT_TRUE(failed.threw());
    // If the deletion was carried out, nothing serves the push-button, because the rewrite stopped
    // there. If not, the installed module is intact and still has its output g1.
    EXPECT_EQ(objectsOf(QStringLiteral("s1")),
        applied ? QStringList() : QStringList({ expectedObject(SwitchFunction::touchDim, true) }));
    const domain::BasicSwitch shown = stored("s1");
    EXPECT_EQ(shown.switchFunction(), applied ? SwitchFunction::inactive : SwitchFunction::touchDim);
    // Emptying both clients forces a real read. If the repository had guessed the function after
    // the failure, the fresh value would differ from `shown`.
    devices->invalidateAll();
    taskModules->invalidateAll();
    valueOf(logicalDevices->findAll());
    EXPECT_EQ(stored("s1"), shown);
}

// Supplies the faults the test runs with and a readable name for each. Without this line the
// parameterised test has no cases to run.
INSTANTIATE_TEST_SUITE_P(LostAnswer, LostRewriteAnswer, test::lostAnswers(), test::lostAnswerName);

} // namespace
