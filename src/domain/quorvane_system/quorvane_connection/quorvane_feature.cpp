/*
 * Gives each controller feature its text form.
 */
#include "domain/quorvane_system/quorvane_connection/quorvane_feature.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(QuorvaneFeature feature)
{
    // In the order of the enumerators; change both together.
    static constexpr std::array<QStringView, 3> names { u"apex", u"wifi", u"ethernet" };
    return enumText(u"QuorvaneFeature", names, feature);
}

} // namespace domain
