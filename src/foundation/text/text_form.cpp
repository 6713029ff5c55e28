#include "foundation/text/text_form.h"

namespace foundation {

TextForm::TextForm(QString typeName, Brackets brackets)
    : m_typeName(std::move(typeName))
    , m_brackets(brackets)
{
}

QString TextForm::toString() const
{
    const bool curly = m_brackets == Brackets::curly;
    return m_typeName + QLatin1Char(curly ? '{' : '(') + m_fields.join(QStringLiteral(", "))
        + QLatin1Char(curly ? '}' : ')');
}

} // namespace foundation
