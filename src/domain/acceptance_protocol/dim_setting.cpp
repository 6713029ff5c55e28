#include "domain/acceptance_protocol/dim_setting.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DimSetting setting)
{
    static constexpr std::array<QStringView, 4> names { u"automatic", u"fixedValue", u"off", u"none" };
    return enumText(u"DimSetting", names, setting);
}

} // namespace domain
