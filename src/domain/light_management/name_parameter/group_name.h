#pragma once

#include "domain/light_management/name_parameter/name.h"

namespace domain {

// The name of a light group: the characters the controller's group names allow, at most 40 of them.
class GroupName : public Name
{
public:
    static constexpr qsizetype limit = 40;

    GroupName();

    static GroupName withoutValidation(const QString& text = {});
    // Throws DomainErrorException(nameValidation) unless validate(text) is allowed.
    static GroupName withValidation(const QString& text);
    // The character rule comes before the length, so an empty or blank text is `forbiddenCharacters`.
    static NameValidity validate(const QString& text);

private:
    explicit GroupName(const QString& text);
};

} // namespace domain
