#pragma once

#include <QString>

#include <unicode/uversion.h>

#include <memory>

U_NAMESPACE_BEGIN
class PluralRules;
U_NAMESPACE_END

namespace l10n {

// Chooses between the two forms of a count message, "one" and "other", by the plural rules of a
// language: every category other than "one" (zero, two, few, many) takes the form "other".
class PluralRule
{
public:
    explicit PluralRule(const QString& languageCode);
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    bool takesFormOne(int count) const;

private:
    std::unique_ptr<icu::PluralRules> m_rules;
};

} // namespace l10n
