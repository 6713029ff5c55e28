#include "application/quorvane_system/session/session_health_cubit.h"

#include "domain/quorvane_system/error_handling/session_information.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"

namespace app {
namespace {

using State = SessionHealthState;

bool isForeignConfiguration(const domain::SessionError& error)
{
    return error.group() == domain::ErrorGroup::communication
        && error.communicationError() == domain::CommunicationError::foreignConfiguration;
}

} // namespace

SessionHealthCubit::SessionHealthCubit(std::shared_ptr<domain::SessionInformation> information,
    std::shared_ptr<domain::QuorvaneConnectionService> connectionService)
    : Cubit(State(State::Fine {}))
    , m_information(std::move(information))
{
    m_errors = connectionService->sessionErrorStream().listen(
        [this](const domain::SessionError& error) { handle(error); });
}

void SessionHealthCubit::dismissForeignConfigurationHint()
{
    m_information->setForeignConfigurationDismissed(true);
    emit(State(State::Fine {}));
}

void SessionHealthCubit::close()
{
    m_errors.cancel();
    Cubit::close();
}

void SessionHealthCubit::handle(const domain::SessionError& error)
{
    if (error.level() == domain::ErrorLevel::none) {
        emit(State(State::Fine {}));
        return;
    }
    if (!state().is<State::Fine>())
        return;
    if (isForeignConfiguration(error) && m_information->foreignConfigurationDismissed())
        return;
    emit(State(State::Error { error }));
}

} // namespace app
