#include "presentation/acceptance_protocol/hyphenation.h"

#include <QFile>

#include <hyphen.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace ui {
namespace {

// Letters kept together at a word's start and end, as in common typesetting.
constexpr int leftMinimum = 2;
constexpr int rightMinimum = 3;
// Shorter words are never hyphenated.
constexpr int shortestHyphenated = leftMinimum + rightMinimum;
// Room libhyphen asks for beyond the word in its buffer of points.
constexpr int pointsSlack = 5;

QByteArray patternsOf(const QString& language)
{
    QFile file(QStringLiteral(":/assets/hyphenation/hyph_%1.dic").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The word in small letters in the dictionary's encoding; empty when the dictionary cannot spell it.
QByteArray encoded(const QString& word, bool utf8)
{
    const QString small = word.toLower();
    if (utf8)
        return small.toUtf8();
    for (const QChar letter : small) {
        if (letter.unicode() > 0xff)
            return {};
    }
    return small.toLatin1();
}

} // namespace

std::shared_ptr<const Hyphenation> Hyphenation::forLanguage(const QString& language)
{
    static QMutex mutex;
    static std::map<QString, std::shared_ptr<const Hyphenation>> loaded;
    const QMutexLocker lock(&mutex);
    if (const auto found = loaded.find(language); found != loaded.end())
        return found->second;
    std::shared_ptr<const Hyphenation>& hyphenation = loaded[language];
    QByteArray patterns = patternsOf(language);
    FILE* stream
        = patterns.isEmpty() ? nullptr : fmemopen(patterns.data(), static_cast<size_t>(patterns.size()), "r");
    if (!stream)
        return hyphenation;
    HyphenDict* dictionary = hnj_hyphen_load_file(stream);
    std::fclose(stream);
    if (dictionary)
        hyphenation.reset(new Hyphenation(dictionary));
    return hyphenation;
}

Hyphenation::Hyphenation(_HyphenDict* dictionary)
    : m_dictionary(dictionary)
{
}

Hyphenation::~Hyphenation()
{
    hnj_hyphen_free(m_dictionary);
}

QString Hyphenation::marked(const QString& text) const
{
    const QMutexLocker lock(&m_mutex);
    QString result;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end].isLetter())
            ++end;
        if (end > start) {
            result += markedWord(text.mid(start, end - start));
            start = end;
        } else {
            result += text[start++];
        }
    }
    return result;
}

// libhyphen gives one point per character (not per byte of its encoding); an odd point allows a break after
// that character.
QString Hyphenation::markedWord(const QString& word) const
{
    if (word.size() < shortestHyphenated)
        return word;
    const QByteArray bytes = encoded(word, m_dictionary->utf8 != 0);
    if (bytes.isEmpty())
        return word;
    QByteArray points(bytes.size() + pointsSlack, '\0');
    char** replacements = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
    const int failed = hnj_hyphen_hyphenate3(m_dictionary, bytes.constData(), static_cast<int>(bytes.size()),
        points.data(), nullptr, &replacements, &positions, &cuts, leftMinimum, rightMinimum, leftMinimum,
        rightMinimum);
    QString result;
    for (qsizetype i = 0; i < word.size(); ++i) {
        result += word[i];
        // A point with a change of spelling ("Schiff-fahrt") is left out: the word stays as it is written.
        const bool plain = !replacements || !replacements[i];
        if (!failed && i + 1 < word.size() && (points[i] & 1) && plain)
            result += QChar::SoftHyphen;
    }
    if (replacements) {
        for (qsizetype b = 0; b < bytes.size(); ++b)
            std::free(replacements[b]);
        std::free(replacements);
        std::free(positions);
        std::free(cuts);
    }
    return result;
}

} // namespace ui
