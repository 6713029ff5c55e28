#include "application/utils/om_opacity.h"

#include "domain/enum_text.h"

namespace app {

QString toText(OmOpacity opacity)
{
    static constexpr std::array<QStringView, 4> names { u"active", u"inactive", u"notSelectable",
        u"invisible" };
    return domain::enumText(u"OmOpacity", names, opacity);
}

} // namespace app
