/*
 * Reduces the stream of session errors to the one the shell shows. From Fine, the first error is
 * published and later ones are ignored until a report of level none or a dismissal brings back
 * Fine. The dismissal flag lives in the shared session information, not in this cubit.
 */
#include "application/quorvane_system/session/session_health_cubit.h"

#include "domain/quorvane_system/error_handling/session_information.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"

namespace app {
namespace {

bool isForeignConfiguration(const domain::SessionError& error)
{
    return error.group() == domain::ErrorGroup::communication
        && error.communicationError() == domain::CommunicationError::foreignConfiguration;
}

} // namespace

SessionHealthCubit::SessionHealthCubit(std::shared_ptr<domain::SessionInformation> information,
    std::shared_ptr<domain::QuorvaneConnectionService> connectionService)
    : Cubit(SessionHealthState(SessionHealthState::Fine {}))
    , m_information(std::move(information))
{
    m_errors = connectionService->sessionErrorStream().listen(
        [this](const domain::SessionError& error) { handle(error); });
}

// Setting the flag matters because Fine lets the next error through: without it, the next foreign
// configuration report would show the hint again.
void SessionHealthCubit::dismissForeignConfigurationHint()
{
    m_information->setForeignConfigurationDismissed(true);
    emit(SessionHealthState(SessionHealthState::Fine {}));
}

void SessionHealthCubit::close()
{
    m_errors.cancel();
    Cubit::close();
}

void SessionHealthCubit::handle(const domain::SessionError& error)
{
    if (error.level() == domain::ErrorLevel::none) {
        emit(SessionHealthState(SessionHealthState::Fine {}));
        return;
    }
    // While an error is shown, even a more severe one does not replace it.
    if (!state().is<SessionHealthState::Fine>())
        return;
    if (isForeignConfiguration(error) && m_information->foreignConfigurationDismissed())
        return;
    emit(SessionHealthState(SessionHealthState::Error { error }));
}

} // namespace app
