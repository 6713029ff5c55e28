/*
 * Checks the JSON form of the smaller system records: network discovery, firmware update, users,
 * backups, event support, session and migration state. Most go through tables of inputs with their
 * expected text and JSON, followed by tables of inputs that must be refused with an exact message.
 * What matters throughout is which keys are required, which fall back to a default and whether
 * null counts as absent, since this differs from record to record. Update and user records also
 * have behaviour of their own, which is tested on records built in code: a reduced update body, a
 * state derived from the progress text, and a copy with a changed flag.
 */
#include "golden.h"

#include "infrastructure/rest_api/dto/backup/system_backup.h"
#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/migrations/is_structure_migration_done_response.h"
#include "infrastructure/rest_api/dto/ota_updates/ota_update.h"
#include "infrastructure/rest_api/dto/session/session_dto.h"
#include "infrastructure/rest_api/dto/users/user_list.h"
#include "infrastructure/rest_api/dto/zero_confs/zero_conf.h"

#include <gtest/gtest.h>

using test::Failure;

namespace {

// The flag and both counts are required, while the two top-level lists may be missing and then
// read as empty. They are still written, so an answer with counts alone gains two empty arrays on
// the way back.
TEST(ZeroConfRecords, ReadAndWriteBack)
{
    // A count is carried through as received and not recomputed from its list: the second row says
    // 5 services, lists one, and must write 5 again.
    const test::Golden rows[] = {
        { "counts only: both lists empty",
            R"({"avahiBrowserActive":false,"avahiServicesCount":0,"txtRecordsCount":0})",
            "ZeroConf(avahiBrowserActive: false, avahiServicesCount: 0, txtRecordsCount: 0, avahiServices: "
            "[], "
            "txtRecords: [])",
            R"({"avahiBrowserActive":false,"avahiServicesCount":0,"txtRecordsCount":0,"avahiServices":[],)"
            R"("txtRecords":[]})" },
        { "a service and a top-level TXT record; counts not checked",
            R"({"avahiBrowserActive":true,"avahiServicesCount":5,"txtRecordsCount":1,"avahiServices":[{"address":)"
            R"("10.0.0.5","hostname":"q.local","interface":"eth0","name":"Quorvane","port":443,"serviceType":)"
            R"("_http._tcp","txtRecords":[{"key":"serialnumber","value":"0815"}]}],"txtRecords":[{"key":"product",)"
            R"("value":"QV-1"}]})",
            "ZeroConf(avahiBrowserActive: true, avahiServicesCount: 5, txtRecordsCount: 1, avahiServices: "
            "[AvahiService(address: 10.0.0.5, hostname: q.local, interface: eth0, name: Quorvane, port: 443, "
            "serviceType: _http._tcp, txtRecords: [TxtRecord(key: serialnumber, value: 0815)])], txtRecords: "
            "[TxtRecord(key: product, value: QV-1)])",
            R"({"avahiBrowserActive":true,"avahiServicesCount":5,"txtRecordsCount":1,"avahiServices":[{"address":)"
            R"("10.0.0.5","hostname":"q.local","interface":"eth0","name":"Quorvane","port":443,"serviceType":)"
            R"("_http._tcp","txtRecords":[{"key":"serialnumber","value":"0815"}]}],"txtRecords":[{"key":"product",)"
            R"("value":"QV-1"}]})" },
    };
    test::expectGoldens<dto::ZeroConf>(rows);

    // The same key follows two rules. A missing txtRecords at the top level reads as an empty
    // list, but inside a service it is an error. Paths name the list position, so the faulty
    // record is easy to find.
    const test::FailureRow failures[] = {
        { "no browser flag", R"({"avahiServicesCount":0,"txtRecordsCount":0})", Failure::type,
            "ZeroConf.avahiBrowserActive: expected a bool, found nothing" },
        { "TXT value as number",
            R"({"avahiBrowserActive":false,"avahiServicesCount":0,"txtRecordsCount":1,"txtRecords":[{"key":"id",)"
            R"("value":7}]})",
            Failure::type, "ZeroConf.txtRecords[0].value: expected a text, found an integer" },
        { "service without its TXT list",
            R"({"avahiBrowserActive":false,"avahiServicesCount":1,"txtRecordsCount":0,"avahiServices":[{"address":)"
            R"("a","hostname":"h","interface":"i","name":"n","port":1,"serviceType":"s"}]})",
            Failure::type, "ZeroConf.avahiServices[0].txtRecords: expected an array, found nothing" },
    };
    test::expectFailures<dto::ZeroConf>(failures);
}

// Only the URL is required when reading. Requests to start an update use a separate, smaller body,
// checked at the end.
TEST(OtaUpdateRecord, ReadWriteAndTheUpdateBody)
{
    // Two defaults are true, accepting the loss of configuration and active, so an input that
    // leaves them out turns them on. The version becomes an empty text whether its key is absent
    // or null, and it is then written as an empty text, not as null.
    const test::Golden rows[] = {
        { "only the URL: defaults", R"({"updateInfoUrl":"http://10.0.0.9:9000/fw.json"})",
            "OtaUpdate(updateInfoUrl: http://10.0.0.9:9000/fw.json, lastUpdateMessage: , "
            "acceptLosingConfiguration: "
            "true, active: true, credentialsSet: false, currentSystemVersion: )",
            R"({"updateInfoUrl":"http://10.0.0.9:9000/fw.json","lastUpdateMessage":"","acceptLosingConfiguration":)"
            R"(true,"active":true,"credentialsSet":false,"currentSystemVersion":""})" },
        { "null version reads as the empty text",
            R"({"updateInfoUrl":"u","currentSystemVersion":null,"lastUpdateMessage":"Flashing 40%","active":false})",
            "OtaUpdate(updateInfoUrl: u, lastUpdateMessage: Flashing 40%, acceptLosingConfiguration: true, "
            "active: "
            "false, credentialsSet: false, currentSystemVersion: )",
            R"({"updateInfoUrl":"u","lastUpdateMessage":"Flashing 40%","acceptLosingConfiguration":true,)"
            R"("active":false,"credentialsSet":false,"currentSystemVersion":""})" },
    };
    test::expectGoldens<dto::OtaUpdate>(rows);

    const test::FailureRow failures[] = {
        { "no URL", R"({"lastUpdateMessage":""})", Failure::type,
            "OtaUpdate.updateInfoUrl: expected a text, found nothing" },
        { "flag as text", R"({"updateInfoUrl":"u","active":"true"})", Failure::type,
            "OtaUpdate.active: expected a bool, found a text" },
    };
    test::expectFailures<dto::OtaUpdate>(failures);

    // A record with no version at all can be made in code, whereas an absent or null version in
    // JSON reads as the empty text. Of the six keys the version is then left out, which leaves
    // five.
    const dto::OtaUpdate madeWithoutVersion { .updateInfoUrl = u"u"_qs,
        .currentSystemVersion = std::nullopt };
    EXPECT_EQ(dto::toJson(madeWithoutVersion).size(), 5u);

    // Message, credentials flag and version are filled in on purpose: none of them may appear in
    // the update body, which holds just three keys. Active isn't set here, so the true in the
    // expected body comes from the member's default.
    const dto::OtaUpdate busy { .updateInfoUrl = u"http://h:9000/f.json"_qs,
        .lastUpdateMessage = u"Failed"_qs,
        .acceptLosingConfiguration = false,
        .credentialsSet = true,
        .currentSystemVersion = u"3.1"_qs };
    EXPECT_EQ(busy.toJsonForUpdate().dump(),
        R"({"updateInfoUrl":"http://h:9000/f.json","acceptLosingConfiguration":false,"active":true})");
}

// The state is worked out from words in the progress text, with no separate state field involved.
TEST(OtaUpdateRecord, ProgressTextGivesTheUpdateState)
{
    using State = domain::FirmwareUpdateStateEnum;
    // An empty text means idle, and a text without a known word counts as uploading. Matching
    // respects case, so the lower-case last row falls through to uploading. Where two known words
    // occur, the one standing first in the text gives the state in these rows: Flashing before
    // Failed is flashing, and Failed before UpdateOk is an error.
    const struct
    {
        const char* message;
        State state;
    } rows[] = {
        { "", State::idle },
        { "Downloading 10%", State::uploading },
        { "UpdateOk", State::readyForReboot },
        { "Flashing ... Failed", State::flashing },
        { "Failed before UpdateOk", State::error },
        { "flashing failed", State::uploading },
    };
    for (const auto& row : rows) {
        const dto::OtaUpdate update { .updateInfoUrl = u"u"_qs,
            .lastUpdateMessage = QString::fromUtf8(row.message) };
        // Despite its name, the getter returns the derived state and not the message text.
        EXPECT_EQ(update.getLastUpdateMessage(), row.state) << row.message;
    }
}

// Names differ between the two renderings: the JSON keys username and superUser appear in the text
// as name and isSuperUser. Only the name is required in a user.
TEST(UserRecords, ReadAndWriteBack)
{
    const test::Golden users[] = {
        { "name only", R"({"username":"service"})", "User(name: service, isSuperUser: false, accessList: [])",
            R"({"username":"service","superUser":false,"accessList":[]})" },
        { "nulls read like absent keys", R"({"username":"a","superUser":null,"accessList":null})",
            "User(name: a, isSuperUser: false, accessList: [])",
            R"({"username":"a","superUser":false,"accessList":[]})" },
        { "full", R"({"accessList":["rest/system","rest/devices"],"superUser":true,"username":"admin"})",
            "User(name: admin, isSuperUser: true, accessList: [rest/system, rest/devices])",
            R"({"username":"admin","superUser":true,"accessList":["rest/system","rest/devices"]})" },
    };
    test::expectGoldens<dto::User>(users);

    // The word superUser has two meanings here: in the list it is the key of a whole user, inside
    // a user it is a flag. The administrator's own object has no flag, so it reads as false even
    // though it sits under the superUser key.
    const test::Golden lists[] = {
        { "the flag is the key's, not the position's",
            R"({"superUser":{"username":"administrator"},"users":[]})",
            "UserList(adminUser: User(name: administrator, isSuperUser: false, accessList: []), users: [])",
            R"({"superUser":{"username":"administrator","superUser":false,"accessList":[]},"users":[]})" },
    };
    test::expectGoldens<dto::UserList>(lists);

    const test::FailureRow userFailures[] = {
        { "no name", R"({"superUser":true,"accessList":[]})", Failure::type,
            "User.username: expected a text, found nothing" },
    };
    test::expectFailures<dto::User>(userFailures);
    // Unlike the access list of a user, the users list has no default. A null there is refused and
    // reported as nothing found, the same wording as for a missing key.
    const test::FailureRow listFailures[] = {
        { "no superuser", R"({"users":[]})", Failure::type,
            "UserList.superUser: expected an object, found nothing" },
        { "null users", R"({"superUser":{"username":"a"},"users":null})", Failure::type,
            "UserList.users: expected an array, found nothing" },
        { "entry without name", R"({"superUser":{"username":"a"},"users":[{"superUser":false}]})",
            Failure::type, "UserList.users[0].username: expected a text, found nothing" },
        { "numeric access entry", R"({"superUser":{"username":"a","accessList":[1]},"users":[]})",
            Failure::type, "UserList.superUser.accessList[0]: expected a text, found an integer" },
    };
    test::expectFailures<dto::UserList>(listFailures);
}

// The copy is a new record, and the source must keep its values because the later checks still
// compare against it.
TEST(UserRecords, CopyWithReplacesOnlyTheSuperuserFlag)
{
    const dto::User user { .name = u"a"_qs, .accessList = { u"x"_qs, u"y"_qs } };
    // An empty argument asks for no change, so the copy equals its source.
    EXPECT_EQ(user.copyWith({}), user);
    const dto::User promoted = user.copyWith(true);
    EXPECT_TRUE(promoted.isSuperUser);
    EXPECT_EQ(promoted.name, user.name);
    EXPECT_EQ(promoted.accessList, user.accessList);

    // Access entries are compared in order, so the same two entries swapped make a different user.
    const dto::User reordered { .name = u"a"_qs, .accessList = { u"y"_qs, u"x"_qs } };
    EXPECT_NE(reordered, user);
}

TEST(BackupSessionMigrationRecords, ReadAndWriteBack)
{
    // Read on its own, event support is lenient: an absent or null flag becomes false, and false
    // is then written out.
    const test::Golden support[] = {
        { "absent active", "{}", "EventSupport(active: false)", R"({"active":false})" },
        { "null active", R"({"active":null})", "EventSupport(active: false)", R"({"active":false})" },
    };
    test::expectGoldens<dto::EventSupport>(support);

    // The input has its keys in another order than the expected JSON, so this row also shows that
    // writing follows the record's order. Archive names keep their sequence.
    const test::Golden backups[] = {
        { "state of the stored backups",
            R"({"saveLocation":"/data","eventSupport":{"active":true},"backups":["b1.tar.gz","b2.tar.gz"],)"
            R"("backupCreationSuccess":true})",
            "SystemBackup(backupCreationSuccess: true, backups: [b1.tar.gz, b2.tar.gz], eventSupport: "
            "EventSupport(active: true), saveLocation: /data)",
            R"({"backupCreationSuccess":true,"backups":["b1.tar.gz","b2.tar.gz"],"eventSupport":{"active":true},)"
            R"("saveLocation":"/data"})" },
    };
    test::expectGoldens<dto::SystemBackup>(backups);

    // Inside a backup the flag of event support must be present, although the same record read
    // alone would default it to false. Sharing one reader between both places would break either
    // this table or the one above.
    const test::FailureRow backupFailures[] = {
        { "strict event support",
            R"({"backupCreationSuccess":true,"backups":[],"eventSupport":{},"saveLocation":""})",
            Failure::type, "SystemBackup.eventSupport.active: expected a bool, found nothing" },
        { "numeric archive name",
            R"({"backupCreationSuccess":true,"backups":[1],"eventSupport":{"active":false},"saveLocation":""})",
            Failure::type, "SystemBackup.backups[0]: expected a text, found an integer" },
        { "no save location",
            R"({"backupCreationSuccess":true,"backups":[],"eventSupport":{"active":false}})", Failure::type,
            "SystemBackup.saveLocation: expected a text, found nothing" },
    };
    test::expectFailures<dto::SystemBackup>(backupFailures);

    // The lenient reading covers absent and null only; a value of the wrong type still fails.
    const test::FailureRow supportFailures[] = {
        { "non-bool active", R"({"active":"yes"})", Failure::type,
            "EventSupport.active: expected a bool, found a text" },
    };
    test::expectFailures<dto::EventSupport>(supportFailures);

    // The session record is checked by writing one made in code, and its reading only by the
    // failure for a missing flag.
    EXPECT_EQ(
        dto::toJson(dto::SessionDto { .persistentSaving = true }).dump(), R"({"persistentSaving":true})");
    const test::FailureRow sessionFailures[] = {
        { "no flag", "{}", Failure::type, "SessionDto.persistentSaving: expected a bool, found nothing" },
    };
    test::expectFailures<dto::SessionDto>(sessionFailures);

    // The key must be there but may hold an empty text, so empty and missing are different
    // answers: the first is read, the second fails.
    const test::Golden migrations[] = {
        { "empty: still required", R"({"lastMigration":""})",
            "IsStructureMigrationDoneResponse(lastMigration: )", R"({"lastMigration":""})" },
    };
    test::expectGoldens<dto::IsStructureMigrationDoneResponse>(migrations);
    const test::FailureRow migrationFailures[] = {
        { "no migration", "{}", Failure::type,
            "IsStructureMigrationDoneResponse.lastMigration: expected a text, found nothing" },
    };
    test::expectFailures<dto::IsStructureMigrationDoneResponse>(migrationFailures);
}

} // namespace
