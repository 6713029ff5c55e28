#include "domain/light_management/name_parameter/structure_entity_name.h"

#include "domain/light_management/name_parameter/name.h"

namespace domain {

NameValidity StructureEntityName::validate(const QString& text, const QSet<QString>& existingNames)
{
    const QString trimmed = text.trimmed();
    if (existingNames.contains(trimmed))
        return NameValidity::nameAlreadyExists;
    return Name::validate(trimmed, limit);
}

} // namespace domain
