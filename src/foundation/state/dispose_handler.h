#pragma once

#include <functional>
#include <memory>

namespace foundation {

// A callback that lets go of something (cancels a subscription, removes a listener). Copies of one handler
// are equal, so handing the same handler to a bag twice is recognised; two handlers made separately never
// are, even around the same code.
class DisposeHandler
{
public:
    explicit DisposeHandler(std::function<void()> call)
        : m_call(std::make_shared<const std::function<void()>>(std::move(call)))
    {
    }

    void operator()() const { (*m_call)(); }

    friend bool operator==(const DisposeHandler&, const DisposeHandler&) = default;

private:
    std::shared_ptr<const std::function<void()>> m_call;
};

} // namespace foundation
