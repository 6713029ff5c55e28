#pragma once

#include "foundation/text/text_of.h"

#include <QString>
#include <QStringList>

namespace foundation {

// Builds the text form of a record or union variant: "Record(field: value, ...)" or
// "Union.variant(field: value, ...)", fields in declaration order, each value by textOf.
//   return TextForm(QStringLiteral("GroupState.loaded")).field(QStringLiteral("groups"), groups).toString();
class TextForm
{
public:
    explicit TextForm(QString typeName);

    template <typename V> TextForm& field(const QString& name, const V& value)
    {
        m_fields.append(name + QStringLiteral(": ") + textOf(value));
        return *this;
    }

    QString toString() const;

private:
    QString m_typeName;
    QStringList m_fields;
};

} // namespace foundation
