#include "domain/light_management/building_structure/building_structures/structure_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(StructureType type)
{
    static constexpr std::array<QStringView, 4> names { u"building", u"floor", u"room", u"devicePosition" };
    return enumText(u"StructureType", names, type);
}

} // namespace domain
