#pragma once

namespace foundation {

// Severity of a diagnostic message; verbose is the lowest.
enum class LogLevel { verbose, info, warning, exception };

} // namespace foundation
