#pragma once

#include "application/event_bus/event_bus_extensions.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/light_management/utils/update_state/update_initial.h"
#include "foundation/async/post_call.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"
#include "foundation/state/state_equality.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace app {

// The base of every holder that changes entities of type T (a Cubit, or a Bloc given as Holder): its
// states are update states, it starts in UpdateInitial, and each state it publishes also goes to the
// event bus, in the order of publication.
template <typename T, typename Holder = foundation::Cubit<UpdateStatePtr<T>>>
class UpdateStatePublisher : public Holder
{
public:
    explicit UpdateStatePublisher(std::shared_ptr<foundation::EventBus> bus)
        : Holder(std::make_shared<const UpdateInitial<T>>())
        , m_bus(std::move(bus))
    {
        EventBusExtensions::handleStream(m_bus, this->stream());
    }

protected:
    // The one way such a holder publishes. Readers must hear how every command ended (anything but an
    // update in progress), also one equal to the current state, which stays off the holder's own stream,
    // and one that ends after the holder was closed with the page that started it: such an end goes to
    // the bus alone, behind the states published before it.
    void publish(UpdateStatePtr<T> state)
    {
        const bool endsCommand = !isUpdateInProgress(state);
        if (endsCommand
            && (this->isClosed()
                || foundation::StateEquality<UpdateStatePtr<T>>::equal(state, this->state()))) {
            foundation::postCall([bus = m_bus, state = std::move(state)] { bus->fire(state); });
            return;
        }
        this->emit(std::move(state));
    }

    // Publishes how a command ended, unless the holder is gone, then throws on what was unexpected.
    template <typename Self> static void endCommand(const QPointer<Self>& self, const CommandEnd<T>& end)
    {
        if (self)
            self->publish(end.state);
        if (end.unexpected)
            std::rethrow_exception(end.unexpected);
    }

private:
    std::shared_ptr<foundation::EventBus> m_bus;
};

} // namespace app
