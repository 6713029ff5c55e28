#include "domain/quorvane_system/firmware_update/firmware_edition.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(FirmwareEdition edition)
{
    static constexpr std::array<QStringView, 3> names { u"wifi", u"apex", u"unknown" };
    return enumText(u"FirmwareEdition", names, edition);
}

} // namespace domain
