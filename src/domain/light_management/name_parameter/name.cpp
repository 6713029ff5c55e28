#include "domain/light_management/name_parameter/name.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace domain {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype digitRunEnd(const QString& text, qsizetype from)
{
    while (from < text.size() && isAsciiDigit(text.at(from)))
        ++from;
    return from;
}

// Compares two runs of decimal digits by value, without converting them (runs may be arbitrarily long).
int compareDigitRuns(QStringView a, QStringView b)
{
    const auto withoutLeadingZeros = [](QStringView run) {
        qsizetype first = 0;
        while (first < run.size() - 1 && run.at(first) == u'0')
            ++first;
        return run.mid(first);
    };
    const QStringView x = withoutLeadingZeros(a);
    const QStringView y = withoutLeadingZeros(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

int naturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(j))) {
            const qsizetype endA = digitRunEnd(a, i);
            const qsizetype endB = digitRunEnd(b, j);
            if (const int order
                = compareDigitRuns(QStringView(a).sliced(i, endA - i), QStringView(b).sliced(j, endB - j));
                order != 0)
                return order;
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

Name::Name(const QString& text, Kind kind)
    : m_text(text.trimmed())
    , m_kind(kind)
{
}

Name Name::withoutValidation(const QString& text)
{
    return Name(text, Kind::plain);
}

Name Name::withValidation(const QString& text)
{
    if (validate(text) != NameValidity::allowed)
        throw DomainErrorException(DomainError::nameValidation);
    return Name(text, Kind::plain);
}

NameValidity Name::validate(const QString& text, qsizetype limit)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return NameValidity::empty;
    if (trimmed.size() > limit)
        return NameValidity::tooLong;
    return NameValidity::allowed;
}

int Name::compareTo(const Name& other) const
{
    return naturalCompare(m_text.toLower(), other.m_text.toLower());
}

} // namespace domain
