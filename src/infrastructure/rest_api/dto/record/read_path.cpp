/*
 * Recurses to the root frame first, so each frame appends only its own index or key to its
 * parent's text.
 */
#include "infrastructure/rest_api/dto/record/read_path.h"

namespace dto {

std::string ReadPath::text() const
{
    std::string prefix = parent ? parent->text() : std::string();
    if (index >= 0)
        return prefix + '[' + std::to_string(index) + ']';
    if (prefix.empty())
        return std::string(key);
    return prefix + '.' + std::string(key);
}

} // namespace dto
