#include "application/light_management/schedule_management/time_configuration_type.h"

#include "domain/enum_text.h"

#include <array>

namespace app {

QString toText(TimeConfigurationType type)
{
    static constexpr std::array<QStringView, 3> names { u"notEarlierThen", u"notLaterThen", u"absTime" };
    return domain::enumText(u"TimeConfigurationType", names, type);
}

} // namespace app
