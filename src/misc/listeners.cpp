#include "misc/listeners.h"

#include <algorithm>
#include <utility>

namespace foundation {

Listeners::~Listeners()
{
    dispose();
}

void Listeners::addDisposeHandler(DisposeHandler handler)
{
    if (std::ranges::find(m_handlers, handler) == m_handlers.end())
        m_handlers.push_back(std::move(handler));
}

void Listeners::dispose()
{
    const auto handlers = std::exchange(m_handlers, {});
    for (const auto& handler : handlers)
        handler();
}

} // namespace foundation
