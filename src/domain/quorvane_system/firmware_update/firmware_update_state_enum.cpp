#include "domain/quorvane_system/firmware_update/firmware_update_state_enum.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(FirmwareUpdateStateEnum state)
{
    static constexpr std::array<QStringView, 7> names { u"idle", u"started", u"uploading", u"flashing",
        u"readyForReboot", u"rebootForMemory", u"error" };
    return enumText(u"FirmwareUpdateStateEnum", names, state);
}

} // namespace domain
