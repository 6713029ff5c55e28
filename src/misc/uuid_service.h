#pragma once

#include <QString>

#include <functional>

namespace foundation {

// Hands out new ids. The generator is replaceable so that tests can make ids predictable.
class UuidService
{
public:
    using Generator = std::function<QString()>;

    explicit UuidService(Generator generator = timeBasedUuid);

    // A new id: by default a time-based (version 1) UUID, 36 lower-case characters.
    QString getId() const;
    // The first group (before the first hyphen) of a new id.
    QString getShortId() const;

    static QString timeBasedUuid();

private:
    Generator m_generator;
};

} // namespace foundation
