/*
 * Spells a structure kind as text from a name table that follows the order of the enum's values.
 */
#include "application/light_management/building_structure/overview_cubit/structure_entity_type.h"

#include "domain/enum_text.h"

namespace app {

QString toText(StructureEntityType type)
{
    static constexpr std::array<QStringView, 3> names { u"building", u"floor", u"room" };
    return domain::enumText(u"StructureEntityType", names, type);
}

} // namespace app
