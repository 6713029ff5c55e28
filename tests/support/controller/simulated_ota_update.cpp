/*
 * Plays an update as a chain of single-shot timers. A routed PUT stores the address and queues the
 * description file; once that file is fetched and matches, the names in it fill the same queue,
 * and each step takes one name from it. Progress goes into the stored update record, where a
 * client reading that resource finds it. A failed file ends the chain, and a hold pauses it until
 * release().
 */
#include "support/controller/simulated_ota_update.h"

#include "support/controller/bound_http_client.h"
#include "support/controller/simulated_controller.h"

#include <QTimer>
#include <QUrl>

namespace test {
namespace {

using Json = ResourceStore::Json;

const QString otaPath = QStringLiteral("rest/system/otaupdate");

} // namespace

SimulatedOtaUpdate::SimulatedOtaUpdate(
    SimulatedController& controller, QList<File> expected, std::chrono::milliseconds stepDelay)
    : m_controller(controller)
    , m_expected(std::move(expected))
    , m_stepDelay(stepDelay)
{
    // The order is the controller's own business, whatever writes of resources the controller also takes.
    controller.routeFirst("PUT", otaPath, [this](const SimulatedRequest& request) {
        // Parsing without exceptions turns malformed text into a discarded value, which is no
        // object and so is answered with 400.
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        if (!body.is_object() || !body.contains("updateInfoUrl") || !body["updateInfoUrl"].is_string())
            return SimulatedReply { 400, {} };
        // This only starts a timer, so the reply does not wait for any download.
        order(QString::fromStdString(body["updateInfoUrl"].get<std::string>()));
        return SimulatedReply { 200, QByteArrayLiteral("{}") };
    });
}

void SimulatedOtaUpdate::order(const QString& url)
{
    m_url = url;
    // An address ending in "/fw/info.json" queues "info.json"; fetch() puts the part before the
    // name back.
    m_pending = { QUrl(url).fileName() };
    QTimer::singleShot(m_stepDelay, this, [this] { fetchNext(); });
}

void SimulatedOtaUpdate::release()
{
    // Cleared before the next step, or fetchNext() would stop again at the same count. The number
    // of fetched files is never -1, so this value means no hold.
    m_holdAfter = -1;
    if (!m_held)
        return;
    m_held = false;
    QTimer::singleShot(m_stepDelay, this, [this] { fetchNext(); });
}

void SimulatedOtaUpdate::fetchNext()
{
    // Checked before the empty queue, so a hold at the full number of files stops ahead of
    // "Flashing".
    if (m_fetched.size() == m_holdAfter) {
        m_held = true;
        return;
    }
    if (m_pending.isEmpty()) {
        report(QStringLiteral("Flashing"));
        if (!m_holdsAtFlashing)
            QTimer::singleShot(m_stepDelay, this, [this] { report(QStringLiteral("UpdateOk")); });
        return;
    }
    // No timer is started after a failure, so the remaining names stay unfetched.
    if (!fetch(m_pending.takeFirst())) {
        report(QStringLiteral("Failed: download error"));
        return;
    }
    report(QStringLiteral("Downloading %1 of %2").arg(m_fetched.size()).arg(m_expected.size()));
    QTimer::singleShot(m_stepDelay, this, [this] { fetchNext(); });
}

bool SimulatedOtaUpdate::fetch(const QString& name)
{
    const QString address = m_url.left(m_url.lastIndexOf(u'/') + 1) + name;
    const auto answer = BoundHttpClient(QHostAddress(m_controller.host())).get(address);
    // Recorded before the comparison, so a failed file also counts as fetched.
    m_fetched.append(name);
    bool matches = false;
    // A name the test did not expect matches nothing and fails like wrong bytes do.
    for (const auto& [expectedName, bytes] : m_expected)
        matches
            = matches || (expectedName == name && answer && answer->status == 200 && answer->body == bytes);
    if (!matches) {
        ++m_failures;
        return false;
    }
    // The first file is the description. The answer can be read here because a match requires that
    // there was one.
    if (m_fetched.size() == 1) {
        const Json description = Json::parse(answer->body.toStdString(), nullptr, false);
        if (description.is_object() && description.contains("files") && description["files"].is_array()) {
            for (const Json& file : description["files"])
                m_pending.append(QString::fromStdString(file.get<std::string>()));
        }
    }
    return true;
}

void SimulatedOtaUpdate::report(const QString& message)
{
    // Starts from the stored record so that its other keys survive the change.
    Json record = m_controller.resources().get(otaPath).value_or(Json::object());
    record["lastUpdateMessage"] = message.toStdString();
    record["updateInfoUrl"] = m_url.toStdString();
    m_controller.resources().set(otaPath, record);
}

} // namespace test
