/*
 * Gives the upload states their text form.
 */
#include "application/light_management/building_structure/import/building_structure_upload_state.h"

#include "domain/enum_text.h"

namespace app {

QString toText(BuildingStructureUploadState state)
{
    // The order must match the enumerators; a new one needs its name here.
    static constexpr std::array<QStringView, 4> names { u"initial", u"loading", u"success", u"error" };
    return domain::enumText(u"BuildingStructureUploadState", names, state);
}

} // namespace app
