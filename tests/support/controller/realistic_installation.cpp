#include "support/controller/realistic_installation.h"

#include "support/controller/automation_state.h"
#include "support/controller/light_management_state.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace test {
namespace {

using Json = ResourceStore::Json;

// Later parts of the installation add their file here.
const char* const installationFiles[] = { "devices.json", "automation.json", "structure.json" };

Json readInstallationFile(const char* name)
{
    QFile file(QStringLiteral(QUORVANE_INSTALLATION_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("installation file missing: ") + name);
    return Json::parse(file.readAll().toStdString());
}

void installFile(SimulatedController& controller, const Json& content)
{
    const Json& resources = content.at("resources");
    for (auto it = resources.begin(); it != resources.end(); ++it) {
        const QString path = QString::fromStdString(it.key());
        // Task modules are written with what sets them apart; the settings nobody looks at are filled in.
        const bool taskModule = path.startsWith(u"rest/devices/taskmodules/");
        controller.resources().set(path, taskModule ? withTaskModuleDefaults(it.value()) : it.value());
    }
    if (!content.contains("statuses"))
        return;
    const Json& statuses = content.at("statuses");
    for (auto it = statuses.begin(); it != statuses.end(); ++it) {
        const int status = it.value().get<int>();
        controller.route("GET", QRegularExpression::escape(QString::fromStdString(it.key())),
            [status](const SimulatedRequest&) {
                return SimulatedReply { status, {} };
            });
    }
}

} // namespace

void installRealisticInstallation(SimulatedController& controller)
{
    for (const char* name : installationFiles)
        installFile(controller, readInstallationFile(name));
    installLightManagementBehaviour(controller);
}

void installRealisticGroupsAndScenes(SimulatedController& controller)
{
    installFile(controller, readInstallationFile("groups.json"));
}

void installRealisticScheduledInstallation(SimulatedController& controller)
{
    installRealisticInstallation(controller);
    const QString list = QStringLiteral("rest/devices/taskmodules");
    const Json withSchedules = controller.resources().get(list).value();
    installRealisticGroupsAndScenes(controller);
    // The groups' module list replaces the installation's, which also names the schedules.
    Json modules = controller.resources().get(list).value();
    for (const auto& module : withSchedules["modules"]) {
        if (module["type"] == "scenesequencer")
            modules["modules"].push_back(module);
    }
    modules["moduleCount"] = modules["modules"].size();
    controller.resources().set(list, std::move(modules));
}

} // namespace test
