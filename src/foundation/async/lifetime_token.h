#pragma once

#include <memory>

namespace foundation {

// Tells a coroutine that resumes after a `co_await` (or a callback that fires late) whether the object that
// started it still lives. The object holds a LifetimeToken member; the coroutine takes a guard before its
// first suspension and checks it after each one. A QObject uses QPointer instead.
class LifetimeToken
{
public:
    class Guard
    {
    public:
        bool alive() const { return !m_token.expired(); }

    private:
        friend class LifetimeToken;
        explicit Guard(std::weak_ptr<const int> token)
            : m_token(std::move(token))
        {
        }

        std::weak_ptr<const int> m_token;
    };

    LifetimeToken() = default;
    // A copy belongs to another object: it lives and dies with that one.
    LifetimeToken(const LifetimeToken&)
        : LifetimeToken()
    {
    }
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }

    Guard guard() const { return Guard(m_token); }

private:
    std::shared_ptr<const int> m_token = std::make_shared<const int>(0);
};

} // namespace foundation
