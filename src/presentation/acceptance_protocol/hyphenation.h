#pragma once

#include <QMutex>
#include <QString>

#include <memory>

struct _HyphenDict;

namespace ui {

// The hyphenation points of one language's words, from the hyphenation patterns compiled into the
// application: the points are marked with soft hyphens, where a line may break with a hyphen drawn. Safe to
// use from any thread.
class Hyphenation
{
public:
    // None for a language without patterns: its texts break between words only. Each language's patterns
    // are read once per process, on the first call for it: the German ones take seconds.
    static std::shared_ptr<const Hyphenation> forLanguage(const QString& language);
    ~Hyphenation();

    Hyphenation(const Hyphenation&) = delete;
    Hyphenation& operator=(const Hyphenation&) = delete;

    // `text` with a soft hyphen at every hyphenation point of its words.
    QString marked(const QString& text) const;

private:
    explicit Hyphenation(_HyphenDict* dictionary);

    QString markedWord(const QString& word) const;

    _HyphenDict* m_dictionary;
    mutable QMutex m_mutex;
};

} // namespace ui
