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

} // namespace test
