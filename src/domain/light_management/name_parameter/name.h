#pragma once

#include "domain/light_management/name_parameter/name_validity.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// The name of a domain object: a text stored without surrounding white space. A group name keeps its kind
// when copied into a plain `Name`, so it never equals a plain name of the same text.
class Name
{
public:
    static constexpr qsizetype defaultLimit = 32;

    Name() = default;

    static Name withoutValidation(const QString& text = {});
    // Throws DomainErrorException(nameValidation) unless validate(text) is allowed.
    static Name withValidation(const QString& text);
    static NameValidity validate(const QString& text, qsizetype limit = defaultLimit);

    const QString& text() const { return m_text; }
    bool isNotEmpty() const { return !m_text.isEmpty(); }

    // Case-insensitive natural order: digit runs compare by their value ("Room 2" before "Room 10").
    int compareTo(const Name& other) const;

    QString toString() const { return m_text; }

    friend bool operator==(const Name& a, const Name& b)
    {
        return a.m_kind == b.m_kind && a.m_text == b.m_text;
    }
    friend size_t qHash(const Name& name, size_t seed = 0)
    {
        return qHashMulti(seed, static_cast<int>(name.m_kind), name.m_text);
    }

protected:
    enum class Kind { plain, group };

    Name(const QString& text, Kind kind);

private:
    QString m_text;
    Kind m_kind = Kind::plain;
};

} // namespace domain
