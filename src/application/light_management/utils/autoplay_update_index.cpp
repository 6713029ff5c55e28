#include "application/light_management/utils/autoplay_update_index.h"

#include "domain/enum_text.h"

namespace app {

QString toText(AutoplayUpdateIndex step)
{
    static constexpr std::array<QStringView, 3> names { u"prev", u"zero", u"next" };
    return domain::enumText(u"AutoplayUpdateIndex", names, step);
}

} // namespace app
