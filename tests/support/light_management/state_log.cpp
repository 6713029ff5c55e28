#include "support/light_management/state_log.h"

namespace test::light_management {

StateLog::StateLog()
    : m_context(std::make_unique<QObject>())
{
}

StateLog::~StateLog() = default;

void StateLog::watchRequests(SimulatedController& controller)
{
    QObject::connect(
        &controller, &SimulatedController::requestReceived, m_context.get(), [this, &controller] {
            add(QStringLiteral("request: ") + requestLine(controller.requests().back()));
        });
}

QStringList StateLog::take()
{
    return std::exchange(m_lines, {});
}

QStringList StateLog::linesStartingWith(const QString& prefix) const
{
    QStringList found;
    for (const QString& line : m_lines) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

} // namespace test::light_management
