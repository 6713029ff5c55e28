/*
 * Gives a simulated controller its system side: seeded records that can be read back, and routes
 * for the requests that need more than storing a body. Handlers keep their state either in the
 * controller's resource store or in small shared counters they hold themselves. An account lives
 * in three places, the controller's password table, a record of its own and the entry in the user
 * list, and the user handlers keep these in step. Seeding comes first, because those handlers rely
 * on the user list being there.
 */
#include "support/controller/system_resources.h"

#include "support/controller/device_interface_state.h"
#include "support/controller/simulated_controller.h"
#include "support/controller/wifi_client_resources.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>

namespace test {
namespace {

using Json = ResourceStore::Json;

const QString usersPath = QStringLiteral("rest/system/users");

SimulatedReply ok()
{
    return { 200, QByteArrayLiteral("{}") };
}

// Malformed text gives a discarded value instead of an exception. It is no object, so the
// is_object() checks of the callers cover broken and empty bodies too.
Json parsedBody(const QByteArray& body)
{
    return Json::parse(body.toStdString(), nullptr, false);
}

// Holds no password: those are kept by the controller and read through passwordOf().
Json userRecord(const QString& name, bool superUser)
{
    return { { "username", name.toStdString() }, { "superUser", superUser },
        { "accessList", Json::array() } };
}

// Stores the state of a freshly set up controller. The values are fixed, so each run of a test
// starts from the same answers.
void seedRecords(ResourceStore& store)
{
    store.set(QStringLiteral("rest"), Json::object());
    // A braced list whose entries are all pairs led by a string becomes a JSON object, here one
    // nested in another.
    store.set(QStringLiteral("rest/system"), { { "Hardware", { { "serialNumber", "0815" } } } });
    store.set(usersPath,
        { { "superUser", userRecord(QStringLiteral("administrator"), true) }, { "users", Json::array() } });
    // The administrator is stored twice, inside the user list and under a path of its own, since
    // each can be asked for separately.
    store.set(
        usersPath + QStringLiteral("/administrator"), userRecord(QStringLiteral("administrator"), true));
    store.set(QStringLiteral("rest/system/network/zeroconf"),
        { { "avahiBrowserActive", true }, { "avahiServicesCount", 0 }, { "txtRecordsCount", 0 } });
    store.set(QStringLiteral("rest/system/clock"), { { "currentDateTime", "2026-01-01T00:00:00" } });
    store.set(QStringLiteral("rest/system/hostname"), { { "hostname", "quorvane-0815" } });
    store.set(QStringLiteral("rest/system/location"), { { "latitude", 48.5 }, { "longitude", 11.25 } });
    // SimulatedOtaUpdate rewrites the first two keys as an update proceeds and leaves the others
    // as seeded.
    store.set(QStringLiteral("rest/system/otaupdate"),
        { { "updateInfoUrl", "" }, { "lastUpdateMessage", "" }, { "acceptLosingConfiguration", true },
            { "active", false }, { "credentialsSet", false } });
    store.set(QStringLiteral("rest/system/session"), { { "persistentSaving", false } });
    store.set(QStringLiteral("rest/system/reset"), { { "fullSystemReset", false } });
    store.set(QStringLiteral("rest/system/dbmigration"), { { "lastMigration", "" } });
    store.set(QStringLiteral("rest/system/network/ethernet"), { { "mode", "dhcp" } });
    store.set(QStringLiteral("rest/system/network/hotspot"),
        { { "channel", 6 }, { "clientCount", 0 }, { "clients", Json::array() }, { "hidden", false },
            { "isLocked", false }, { "name", "quorvane-0815" }, { "shutOffDelayActive", false },
            { "shutOffDelayMinutes", 10 }, { "subnet", "192.168.4.0/24" },
            { "usingAlternativeSubnet", false } });
    store.set(QStringLiteral("rest/system/network/interfaces"),
        { { "interfaces", Json::array() }, { "defaultGateway", "" }, { "dnsServers", Json::array() } });
}

// These commands are acknowledged and change no record.
void routeCommands(SimulatedController& controller)
{
    for (const char* command : { "rest/system/power?reboot", "rest/system/network/hotspot?reload",
             "rest/system/network/interfaces?apply", "rest/system/subscriptions?unsubscribe" }) {
        // The "?" has to be escaped: in a pattern "power?reboot" would make the "r" optional and
        // never match the question mark itself.
        controller.route("POST", QRegularExpression::escape(QString::fromLatin1(command)),
            [](const SimulatedRequest&) { return ok(); });
    }
}

// Each subscription gets an id of its own.
void routeSubscriptions(SimulatedController& controller)
{
    // Shared, because the handler outlives this function and any copy of it must go on with the
    // same count.
    auto count = std::make_shared<int>(0);
    controller.route("POST",
        QStringLiteral("rest/devices/controls/(switches|sensors)/[^/?]+/event\\?subscribe"),
        [count](const SimulatedRequest&) {
            // Counted up before use, so the first subscription gets "sub-1" and the second
            // "sub-2".
            return SimulatedReply { 200,
                QByteArray::fromStdString(Json { { "sid", "sub-" + std::to_string(++*count) } }.dump()) };
        });
}

// The structure database is in its current form after the migration.
void routeMigration(SimulatedController& controller)
{
    SimulatedController* target = &controller;
    controller.route("POST", QStringLiteral("rest/system/dbmigration"), [target](const SimulatedRequest&) {
        // Replaces the seeded empty value, so a later read shows that the migration was done.
        target->resources().set(
            QStringLiteral("rest/system/dbmigration"), { { "lastMigration", "structure-v2" } });
        return ok();
    });
}

// Creates an ordinary account, never a super user. The checks come before the first change, so a
// refused request leaves nothing half done.
SimulatedReply createUser(SimulatedController& controller, const SimulatedRequest& request)
{
    const Json body = parsedBody(request.body);
    if (!body.is_object() || !body.contains("username") || !body.contains("password"))
        return { 400, {} };
    const QString name = QString::fromStdString(body["username"].get<std::string>());
    // An account is never replaced by a creation: a new password goes through a deletion first.
    if (controller.passwordOf(name))
        return { 400, {} };
    controller.addUser(name, QString::fromStdString(body["password"].get<std::string>()));
    ResourceStore& store = controller.resources();
    store.set(usersPath + u'/' + name, userRecord(name, false));
    // Works on a copy, which counts only once it is set again below. Reading it without a check
    // relies on seedRecords() having stored the list.
    Json list = *store.get(usersPath);
    list["users"].push_back(userRecord(name, false));
    store.set(usersPath, list);
    return ok();
}

// Touches only the controller's password table; the stored records carry no password and need no
// change.
SimulatedReply changePassword(SimulatedController& controller, const SimulatedRequest& request)
{
    // Takes everything from the fourth part on: "rest/system/users/anna" gives "anna".
    const QString name = request.path.section(u'/', 3);
    const Json body = parsedBody(request.body);
    const auto current = controller.passwordOf(name);
    // An unknown account and an unusable body get the same answer.
    if (!current || !body.is_object() || !body.contains("password"))
        return { 404, {} };
    // The old password must be given. A missing one counts as empty text and so fails against any
    // password that is not empty.
    if (body["password"].value("old", "") != current->toStdString())
        return { 403, {} };
    controller.addUser(name, QString::fromStdString(body["password"].value("new", "")));
    return ok();
}

// Removes the account from all three places. The name is then free again for createUser().
SimulatedReply deleteUser(SimulatedController& controller, const SimulatedRequest& request)
{
    const QString name = request.path.section(u'/', 3);
    ResourceStore& store = controller.resources();
    // Doubles as the check that the account exists: when there is no record to remove, the
    // password table and the list stay as they are.
    if (!store.remove(request.path))
        return { 404, {} };
    controller.removeUser(name);
    Json list = *store.get(usersPath);
    // A reference into the copied list, so the erase below changes what is stored afterwards.
    Json& users = list["users"];
    // The remaining users are moved together first, then the leftover tail is cut off.
    users.erase(std::remove_if(users.begin(), users.end(),
                    [&name](const Json& user) { return user.value("username", "") == name.toStdString(); }),
        users.end());
    store.set(usersPath, list);
    return ok();
}

// The projects created so far, shared by the two structure handlers. The store is read by path, so
// this list supplies the order in which projects are listed.
struct ProjectIds
{
    // Only ever goes up, so no id is given twice; the first project is "p1".
    int next = 1;
    QStringList ids;
};

const QString systemStructuresPath = QStringLiteral("rest/devices/structures/");

} // namespace

// A flat form of the building structure: each project is stored whole under its own path, and the
// list is put together anew for each request.
void installStructureResources(SimulatedController& controller)
{
    ResourceStore* store = &controller.resources();
    auto projects = std::make_shared<ProjectIds>();
    controller.route("GET", systemStructuresPath, [store, projects](const SimulatedRequest&) {
        Json list = Json::array();
        for (const QString& id : projects->ids) {
            // An id whose record has left the store is passed over, so a deleted project vanishes
            // from the list although its id stays here.
            if (const auto project = store->get(systemStructuresPath + id))
                list.push_back(*project);
        }
        return SimulatedReply { 200, QByteArray::fromStdString(Json { { "projects", list } }.dump()) };
    });
    controller.route("POST", systemStructuresPath, [store, projects](const SimulatedRequest& request) {
        Json project = parsedBody(request.body);
        if (!project.is_object())
            return SimulatedReply { 400, {} };
        const QString id = QStringLiteral("p%1").arg(projects->next++);
        // Overwrites any id the client sent, so the record always agrees with the path it is
        // stored under.
        project["id"] = id.toStdString();
        store->set(systemStructuresPath + id, project);
        projects->ids.append(id);
        return SimulatedReply { 200,
            QByteArray::fromStdString(Json { { "resourceId", id.toStdString() } }.dump()) };
    });
}

// Sets up the device interfaces and an empty list of device types.
void installDeviceInterfaceResources(SimulatedController& controller)
{
    (new DeviceInterfaceState(controller))->install();
    ResourceStore* store = &controller.resources();
    store->set(QStringLiteral("rest/devices/types/"), { { "types", Json::array() } });
    controller.route("POST", QStringLiteral("rest/devices/types/"), [store](const SimulatedRequest& request) {
        const Json types = parsedBody(request.body);
        if (!types.is_object() || !types.contains("types"))
            return SimulatedReply { 400, {} };
        // The body takes the place of the whole stored list; nothing is merged with earlier types.
        store->set(QStringLiteral("rest/devices/types/"), types);
        return ok();
    });
}

// Fills the records before adding the routes that read them. The user handlers depend on this, as
// they expect the user list to exist.
void installSystemResources(SimulatedController& controller)
{
    seedRecords(controller.resources());
    installWifiClientResources(controller);
    routeCommands(controller);
    routeSubscriptions(controller);
    routeMigration(controller);
    // The handlers outlive this call and hold the controller by pointer.
    SimulatedController* target = &controller;
    controller.route("POST", usersPath,
        [target](const SimulatedRequest& request) { return createUser(*target, request); });
    // Stands for one path part without a query, which is the account's name.
    const QString userPattern = usersPath + QStringLiteral("/[^/?]+");
    controller.route("PUT", userPattern,
        [target](const SimulatedRequest& request) { return changePassword(*target, request); });
    controller.route("DELETE", userPattern,
        [target](const SimulatedRequest& request) { return deleteUser(*target, request); });
}

} // namespace test
