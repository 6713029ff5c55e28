#pragma once

#include <stdexcept>

namespace foundation {

// A stream ended before the awaited element arrived.
class StreamEndedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace foundation
