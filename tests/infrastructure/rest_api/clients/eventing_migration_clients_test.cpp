/*
 * Lists the exchanges of the eventing and migration clients as rows for ClientExchangeTest, which
 * runs each on its own. The eventing rows settle what becomes of the sid in a subscription's
 * answer, including a missing or mistyped one. The migration rows settle how the status and body
 * of one GET turn into a migration state or an error.
 */
#include "client_exchange.h"

namespace {

using domain::CommunicationError;
using test::ClientExchangeTest;
using test::Clients;
using test::ExchangeCase;
using test::reply;

// The order matters, as the expected body lists the properties in the same sequence.
const QList<QString> switchProperties
    = { QStringLiteral("buttonState"), QStringLiteral("broadcastConnectionEnabled") };
const QString switchPath = QStringLiteral("rest/devices/controls/switches/sw1/event?subscribe");
const QString sensorPath = QStringLiteral("rest/devices/controls/sensors/ms2/event?subscribe");
const QByteArray sensorBody = R"({"id":"app-7","subscriptionProperties":["motionDetected"]})";
const QString migrationPath = QStringLiteral("rest/system/dbmigration");

auto subscribeSensor = [](Clients& c) {
    return test::textOf(c.eventing.postSubscribeSensor(
        QStringLiteral("ms2"), QStringLiteral("app-7"), { QStringLiteral("motionDetected") }));
};
// Despite its name the call gives a MigrationRequireInformation, so rows expect an enumerator's
// name and not true or false.
auto isMigrationDone = [](Clients& c) { return test::textOf(c.migration.isMigrationDone()); };

// An object without a sid gives the empty text and no error, an empty body throws
// DomainError.unknown, and a sid that is a number ends in a JSON type error. None of these is
// published.
INSTANTIATE_TEST_SUITE_P(Eventing, ClientExchangeTest,
    ::testing::Values(
        ExchangeCase { "switch",
            [](Clients& c) {
                return test::textOf(c.eventing.postSubscribeSwitch(
                    QStringLiteral("sw1"), QStringLiteral("app-7"), switchProperties));
            },
            std::nullopt, "POST", switchPath,
            R"({"id":"app-7","subscriptionProperties":["buttonState","broadcastConnectionEnabled"]})",
            "\"sub-1\"", {} },
        ExchangeCase {
            "sensor", subscribeSensor, std::nullopt, "POST", sensorPath, sensorBody, "\"sub-1\"", {} },
        ExchangeCase { "sensor_without_sid", subscribeSensor, reply(200, R"({"other":1})"), "POST",
            sensorPath, sensorBody, "\"\"", {} },
        ExchangeCase { "sensor_empty_answer", subscribeSensor, reply(200), "POST", sensorPath, sensorBody,
            "DomainErrorException(DomainError.unknown)", {} },
        ExchangeCase { "sensor_numeric_sid", subscribeSensor, reply(200, R"({"sid":5})"), "POST", sensorPath,
            sensorBody, "type error", {} },
        ExchangeCase { "sensor_refused_403", subscribeSensor, reply(403), "POST", sensorPath, sensorBody,
            "DomainErrorException(DomainError.insufficientRights)", {} },
        ExchangeCase { "unsubscribe_all",
            [](Clients& c) { return test::textOf(c.eventing.postUnsubscribeAll()); }, std::nullopt, "POST",
            "rest/system/subscriptions?unsubscribe", "", "done", {} }),
    test::caseName);

// A lastMigration in the answer means that nothing is left to migrate. An answer of 200 without it
// is a malformed record, thrown as wrongObjectType and published, while 500 and 501 both throw
// technicalError and stay unpublished.
INSTANTIATE_TEST_SUITE_P(Migration, ClientExchangeTest,
    ::testing::Values(ExchangeCase { "required", isMigrationDone, std::nullopt, "GET", migrationPath, "",
                          "migrationRequired", {} },
        ExchangeCase { "done", isMigrationDone, reply(200, R"({"lastMigration":"structure-v2"})"), "GET",
            migrationPath, "", "noMigrationRequired", {} },
        ExchangeCase { "unsupported_501_unreported", isMigrationDone, reply(501), "GET", migrationPath, "",
            "DomainErrorException(DomainError.technicalError)", {} },
        ExchangeCase { "server_error_500", isMigrationDone, reply(500), "GET", migrationPath, "",
            "DomainErrorException(DomainError.technicalError)", {} },
        ExchangeCase { "no_last_migration", isMigrationDone, reply(200, "{}"), "GET", migrationPath, "",
            "DomainErrorException(DomainError.wrongObjectType)", { CommunicationError::unknown } },
        ExchangeCase { "executed", [](Clients& c) { return test::textOf(c.migration.executeMigration()); },
            std::nullopt, "POST", migrationPath, "", "done", {} }),
    test::caseName);

} // namespace
