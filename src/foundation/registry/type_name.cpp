/*
 * Demangles type names through the C++ ABI library, falling back to the raw name on failure.
 */
#include "foundation/registry/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace foundation::detail {

QString typeNameOf(const std::type_info& type)
{
    int status = 0;
    // The returned buffer comes from malloc, so free() must release it.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace foundation::detail
