#pragma once

#include "foundation/text/text_of.h"

#include <QString>
#include <QStringList>

namespace foundation {

// Builds the text form of a record or union variant: "Record(field: value, ...)" or
// "Union.variant(field: value, ...)", fields in declaration order, each value by textOf; with curly
// brackets "Record{field: value, ...}".
//   return TextForm(QStringLiteral("GroupState.loaded")).field(QStringLiteral("groups"), groups).toString();
class TextForm
{
public:
    enum class Brackets { round, curly };

    explicit TextForm(QString typeName, Brackets brackets = Brackets::round);

    template <typename V> TextForm& field(const QString& name, const V& value)
    {
        m_fields.append(name + QStringLiteral(": ") + textOf(value));
        return *this;
    }

    QString toString() const;

private:
    QString m_typeName;
    Brackets m_brackets;
    QStringList m_fields;
};

} // namespace foundation
