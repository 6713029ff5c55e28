#pragma once

#include "application/quorvane_system/session/session_health_state.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <memory>

namespace domain {
class QuorvaneConnectionService;
class SessionInformation;
} // namespace domain

namespace app {

// The session errors of one login as the shell shows them: the first warning or critical error stands
// until the session is fine again; once the user dismissed the hint about a configuration changed by
// someone else, such warnings are not published again by this holder.
class SessionHealthCubit : public foundation::Cubit<SessionHealthState>
{
public:
    SessionHealthCubit(std::shared_ptr<domain::SessionInformation> information,
        std::shared_ptr<domain::QuorvaneConnectionService> connectionService);

    void dismissForeignConfigurationHint();
    const domain::SessionInformation& sessionInformation() const { return *m_information; }

    void close() override;

private:
    void handle(const domain::SessionError& error);

    std::shared_ptr<domain::SessionInformation> m_information;
    foundation::StreamSubscription m_errors;
};

} // namespace app
