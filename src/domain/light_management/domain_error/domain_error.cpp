#include "domain/light_management/domain_error/domain_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DomainError error)
{
    static constexpr std::array<QStringView, 7> names { u"wrongConfiguration", u"wrongObjectType",
        u"insufficientRights", u"nameValidation", u"technicalError", u"unsupported", u"unknown" };
    return enumText(u"DomainError", names, error);
}

} // namespace domain
