#include "foundation/text/text_form.h"

namespace foundation {

TextForm::TextForm(QString typeName)
    : m_typeName(std::move(typeName))
{
}

QString TextForm::toString() const
{
    return m_typeName + QLatin1Char('(') + m_fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace foundation
