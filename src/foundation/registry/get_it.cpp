/*
 * Hands every caller a reference to the same function-local static registry.
 */
#include "foundation/registry/get_it.h"

namespace foundation {

ServiceLocator& getIt()
{
    static ServiceLocator registry;
    return registry;
}

} // namespace foundation
