#include "domain/quorvane_system/firmware_update/firmware_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(FirmwareError error)
{
    static constexpr std::array<QStringView, 1> names { u"downloadError" };
    return enumText(u"FirmwareError", names, error);
}

} // namespace domain
