#include "domain/quorvane_system/communication/communication_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(CommunicationError error)
{
    static constexpr std::array<QStringView, 13> names { u"none", u"requestError", u"badRequest",
        u"insufficientRights", u"notFound", u"noAnswer", u"invalidAnswer", u"missingInformation",
        u"configurationForbidden", u"technicalError", u"crashed", u"foreignConfiguration", u"unknown" };
    return enumText(u"CommunicationError", names, error);
}

} // namespace domain
