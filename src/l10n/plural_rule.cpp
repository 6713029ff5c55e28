#include "l10n/plural_rule.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <stdexcept>

namespace l10n {

PluralRule::PluralRule(const QString& languageCode)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(languageCode.toLatin1().constData());
    m_rules.reset(icu::PluralRules::forLocale(locale, status));
    if (U_FAILURE(status) || !m_rules)
        throw std::runtime_error("no plural rules for language " + languageCode.toStdString());
}

PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

bool PluralRule::takesFormOne(int count) const
{
    // A count of exactly 1 reads as singular in every language, whatever its rules call it.
    if (count == 1)
        return true;
    return m_rules->select(static_cast<int32_t>(count)) == UNICODE_STRING_SIMPLE("one");
}

} // namespace l10n
