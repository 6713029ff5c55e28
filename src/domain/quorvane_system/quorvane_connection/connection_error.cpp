#include "domain/quorvane_system/quorvane_connection/connection_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ConnectionError error)
{
    static constexpr std::array<QStringView, 3> names { u"wrongPassword", u"notFound", u"unknown" };
    return enumText(u"ConnectionError", names, error);
}

} // namespace domain
