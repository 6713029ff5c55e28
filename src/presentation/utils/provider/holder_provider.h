#pragma once

#include "presentation/utils/provider/provided_holder.h"
#include "presentation/utils/provider/watching_subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <typeinfo>

namespace ui {

// Hands state holders to a widget subtree: a widget provides a holder, any descendant finds the nearest
// one of that type, reads it once or watches it to re-render on each new state.
class HolderProvider
{
public:
    // The holder was made for this widget: it is closed when the widget goes.
    template <typename Holder> static void provide(QWidget& widget, std::shared_ptr<Holder> holder)
    {
        new detail::ProvidedHolder<Holder>(widget, std::move(holder), true);
    }

    // The holder is built by `build` when a descendant first reads it, kept for the widget's life and
    // closed with it.
    template <typename Holder>
    static void provideLazily(QWidget& widget, std::function<std::shared_ptr<Holder>()> build)
    {
        new detail::ProvidedHolder<Holder>(widget, std::move(build));
    }

    // The holder belongs to someone else (an enclosing view or the registry) and outlives the widget.
    template <typename Holder> static void provideExisting(QWidget& widget, std::shared_ptr<Holder> holder)
    {
        new detail::ProvidedHolder<Holder>(widget, std::move(holder), false);
    }

    // The holder provided by `widget` or its nearest ancestor that provides one of this type. A view that
    // asks for a holder nobody provides is wired wrongly, hence an exception rather than null.
    template <typename Holder> static std::shared_ptr<Holder> read(const QWidget& widget)
    {
        for (const QWidget* level = &widget; level; level = level->parentWidget()) {
            const auto children = level->children();
            for (auto it = children.crbegin(); it != children.crend(); ++it) {
                if (const auto* provided = dynamic_cast<const detail::ProvidedHolder<Holder>*>(*it))
                    return provided->holder();
            }
        }
        throwNotProvided(typeid(Holder).name());
    }

    // Renders `view` from the current state at once and again on each new state, while `view` lives.
    template <typename Holder, typename Render>
    static std::shared_ptr<Holder> watch(QWidget& view, Render render)
    {
        auto holder = read<Holder>(view);
        render(holder->state());
        new detail::WatchingSubscription(view, holder->stream().listen(std::move(render)));
        return holder;
    }

private:
    // Out of line: the message is built once, not in every instantiation of read().
    [[noreturn]] static void throwNotProvided(const char* typeName);
};

} // namespace ui
