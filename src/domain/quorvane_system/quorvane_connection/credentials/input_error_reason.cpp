/*
 * Gives each refusal reason its text form.
 */
#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(InputErrorReason reason)
{
    // The names stand in the order of the enumerators; change both together.
    static constexpr std::array<QStringView, 6> names { u"tooShort", u"tooLong", u"empty", u"invalid",
        u"wrong", u"none" };
    return enumText(u"InputErrorReason", names, reason);
}

} // namespace domain
