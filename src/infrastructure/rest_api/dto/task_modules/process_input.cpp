#include "infrastructure/rest_api/dto/task_modules/process_input.h"

namespace dto {

// Paths arrive both as "rest/..." and as absolute "/rest/..."; both name the same object.
std::optional<QString> processInput(const std::optional<QString>& input, QStringView prefix)
{
    if (!input)
        return std::nullopt;
    QString relative = input->startsWith(u'/') ? input->mid(1) : *input;
    const QString stripped = QString(relative).remove(prefix.toString());
    if (stripped == relative)
        return std::nullopt;
    return stripped;
}

} // namespace dto
