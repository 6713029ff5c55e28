#pragma once

#include <stdexcept>

namespace foundation {

// A bounded wait ran out of time.
class TimeoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace foundation
