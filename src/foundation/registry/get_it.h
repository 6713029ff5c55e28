#pragma once

#include "foundation/registry/service_locator.h"

namespace foundation {

// The one registry of the process, made at its first use.
ServiceLocator& getIt();

} // namespace foundation
