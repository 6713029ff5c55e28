#include "domain/light_management/name_parameter/group_name.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

#include <QRegularExpression>

namespace domain {
namespace {

bool hasOnlyAllowedCharacters(const QString& text)
{
    static const QRegularExpression allowed(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9äöüÄÖÜß.*\\-\\\\…–— ]+")));
    return allowed.match(text).hasMatch();
}

} // namespace

GroupName::GroupName()
    : Name(QString(), Kind::group)
{
}

GroupName::GroupName(const QString& text)
    : Name(text, Kind::group)
{
}

GroupName GroupName::withoutValidation(const QString& text)
{
    return GroupName(text);
}

GroupName GroupName::withValidation(const QString& text)
{
    if (validate(text) != NameValidity::allowed)
        throw DomainErrorException(DomainError::nameValidation);
    return GroupName(text);
}

NameValidity GroupName::validate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!hasOnlyAllowedCharacters(trimmed))
        return NameValidity::forbiddenCharacters;
    return Name::validate(trimmed, limit);
}

} // namespace domain
