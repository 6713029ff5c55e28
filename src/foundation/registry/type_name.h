#pragma once

#include <QString>

#include <typeinfo>

namespace foundation::detail {

// The readable (demangled) name of a type, for error messages.
QString typeNameOf(const std::type_info& type);

} // namespace foundation::detail
