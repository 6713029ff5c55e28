#include "domain/light_management/logical_device/motion_detection.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(MotionDetection value)
{
    static constexpr std::array<QStringView, 2> names { u"noMotionDetected", u"motionDetected" };
    return enumText(u"MotionDetection", names, value);
}

} // namespace domain
