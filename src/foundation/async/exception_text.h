#pragma once

#include <QString>

#include <exception>

namespace foundation {

// The message of an exception for a log line: what() of a std::exception, else a fixed text.
// Only the exception's own text is used; messages never carry secrets (see the logging rules).
QString exceptionText(const std::exception_ptr& error);

// The same for the exception being handled; call it inside a catch block only.
QString currentExceptionText();

} // namespace foundation
