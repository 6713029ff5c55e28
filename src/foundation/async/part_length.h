#pragma once

#include <cstddef>

namespace foundation {

// From this size a large text is worked on in parts on several threads; below it the threads would cost
// more than they save.
inline constexpr std::size_t inPartsFrom = 1024 * 1024;

// The length of the parts of `size` bytes or units: about equal parts, more of them than threads so that a
// thread that ends early takes another one, none shorter than 64 Ki.
std::size_t partLength(std::size_t size);

} // namespace foundation
