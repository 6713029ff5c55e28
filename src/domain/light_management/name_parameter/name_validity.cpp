#include "domain/light_management/name_parameter/name_validity.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(NameValidity validity)
{
    static constexpr std::array<QStringView, 6> names { u"initial", u"allowed", u"empty",
        u"forbiddenCharacters", u"tooLong", u"nameAlreadyExists" };
    return enumText(u"NameValidity", names, validity);
}

} // namespace domain
