/*
 * Gives the import warnings their text form; the names must follow the order of the enumerators.
 */
#include "application/light_management/building_structure/import/import_warning.h"

#include "domain/enum_text.h"

namespace app {

QString toText(ImportWarning warning)
{
    static constexpr std::array<QStringView, 1> names { u"noRoomsFound" };
    return domain::enumText(u"ImportWarning", names, warning);
}

} // namespace app
