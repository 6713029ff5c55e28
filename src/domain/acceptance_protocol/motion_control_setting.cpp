#include "domain/acceptance_protocol/motion_control_setting.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(MotionControlSetting setting)
{
    static constexpr std::array<QStringView, 4> names { u"full", u"semi", u"off", u"none" };
    return enumText(u"MotionControlSetting", names, setting);
}

} // namespace domain
