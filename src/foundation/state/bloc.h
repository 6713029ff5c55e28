#pragma once

#include "foundation/async/post_call.h"
#include "foundation/state/cubit.h"
#include "foundation/state/emitter.h"
#include "foundation/state/event_transformer.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace foundation {

namespace detail {

template <typename T> struct IsVariant : std::false_type
{
};
template <typename... Ts> struct IsVariant<std::variant<Ts...>> : std::true_type
{
};

template <typename T> struct IsSharedConst : std::false_type
{
};
template <typename T> struct IsSharedConst<std::shared_ptr<const T>> : std::true_type
{
};

// The event as a handler of type E receives it, or nothing when the event is not an E: the event itself,
// one alternative of a variant, or a subclass of a shared event hierarchy.
template <typename E, typename Event> auto matchEvent(const Event& event)
{
    if constexpr (std::is_same_v<E, Event>) {
        return std::optional<Event>(event);
    } else if constexpr (IsVariant<Event>::value) {
        const auto* alternative = std::get_if<E>(&event);
        return alternative ? std::optional<E>(*alternative) : std::nullopt;
    } else {
        static_assert(
            IsSharedConst<Event>::value, "events are a type, a variant or std::shared_ptr<const Base>");
        auto derived = std::dynamic_pointer_cast<const E>(event);
        return derived ? std::optional<std::shared_ptr<const E>>(std::move(derived)) : std::nullopt;
    }
}

} // namespace detail

// A state holder driven by events. Each event type has one handler, a coroutine that receives the event
// and an Emitter, and a transformer that decides when the handler runs (concurrent unless told
// otherwise). add() hands the event on after the current synchronous step. After close() events are
// dropped, waiting handler runs are dropped and states emitted by running handlers are dropped.
// The handler object is kept alive for each whole run; a handler that uses the holder guards it with a
// QPointer across its suspensions, as every member coroutine does.
template <typename Event, typename State> class Bloc : public Cubit<State>
{
public:
    using Cubit<State>::Cubit;

    ~Bloc() override { closeHandlers(); }

    void add(Event event)
    {
        if (this->isClosed())
            return;
        QPointer<Bloc> self(this);
        postCall([self, event = std::move(event)] {
            if (self && !self->isClosed())
                self->dispatch(event);
        });
    }

    void close() override
    {
        closeHandlers();
        Cubit<State>::close();
    }

protected:
    // The event as the handler of events of type E receives it.
    template <typename E>
    using Received = typename decltype(detail::matchEvent<E>(std::declval<const Event&>()))::value_type;

    template <typename E, typename Handler>
    void on(Handler handler, const EventTransformerFactory& transformer = concurrent())
    {
        on<E>(std::move(handler), transformer, std::function<QString(const Received<E>&)>());
    }

    // The transformer also learns each event's key (`keyOf`), so it can treat events of different keys
    // apart.
    template <typename E, typename Handler>
    void on(Handler handler, const EventTransformerFactory& transformer,
        std::function<QString(const Received<E>&)> keyOf)
    {
        auto slot = std::make_shared<Slot>();
        auto run
            = std::make_shared<std::function<QCoro::Task<>(Received<E>, Emitter<State>)>>(std::move(handler));
        slot->transformer = transformer();
        slot->take = [run, keyOf = std::move(keyOf), transformer = slot->transformer.get(),
                         emitter = emitter()](const Event& event) {
            auto received = detail::matchEvent<E>(event);
            if (!received)
                return;
            const QString key = keyOf ? keyOf(*received) : QString();
            transformer->addWithKey([run, received = std::move(*received),
                                        emitter] { return runHandler<Received<E>>(run, received, emitter); },
                key);
        };
        m_slots.push_back(std::move(slot));
    }

private:
    struct Slot
    {
        std::unique_ptr<EventTransformer> transformer;
        std::function<void(const Event&)> take;
    };

    // Keeps the handler alive for the whole run, even when the holder goes meanwhile.
    template <typename Received>
    static QCoro::Task<> runHandler(
        std::shared_ptr<std::function<QCoro::Task<>(Received, Emitter<State>)>> run, Received event,
        Emitter<State> emitter)
    {
        co_await (*run)(std::move(event), std::move(emitter));
    }

    Emitter<State> emitter()
    {
        QPointer<Bloc> self(this);
        return Emitter<State>([self](State state) {
            if (self)
                self->emit(std::move(state));
        });
    }

    void dispatch(const Event& event)
    {
        const auto slots = m_slots;
        for (const auto& slot : slots)
            slot->take(event);
    }

    void closeHandlers()
    {
        for (const auto& slot : m_slots)
            slot->transformer->close();
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace foundation
