/*
 * Raises the exception for a failed holder lookup, with the requested type's name.
 */
#include "presentation/utils/provider/holder_provider.h"

#include <stdexcept>
#include <string>

namespace ui {

void HolderProvider::throwNotProvided(const char* typeName)
{
    throw std::logic_error(std::string("no widget above provides ") + typeName);
}

} // namespace ui
