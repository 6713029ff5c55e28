#pragma once

// How GoogleTest prints the values tests compare, so that a failure reads "g" vs "h" instead of raw
// bytes. Every test target includes this header first (see tests/CMakeLists.txt), so the printers are
// found wherever a value is compared.

#include "foundation/text/text_of.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <ostream>

// Qt's value types live in the global namespace, so argument-dependent look-up finds these.
inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

// One text per line: logs of several lines read as they were written.
inline void PrintTo(const QStringList& values, std::ostream* out)
{
    *out << "[\n";
    for (const QString& value : values)
        *out << "  " << value.toStdString() << '\n';
    *out << ']';
}

inline void PrintTo(const QByteArray& value, std::ostream* out)
{
    *out << "QByteArray(\"" << value.toStdString() << "\")";
}

inline void PrintTo(const QPointF& value, std::ostream* out)
{
    *out << "QPointF(" << value.x() << ", " << value.y() << ')';
}

inline void PrintTo(const QRectF& value, std::ostream* out)
{
    *out << "QRectF(" << value.x() << ", " << value.y() << ' ' << value.width() << 'x' << value.height()
         << ')';
}

inline void PrintTo(const QDateTime& value, std::ostream* out)
{
    *out << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : std::string("invalid"));
}

// Texts inside failure messages and traces: `<< name` and `SCOPED_TRACE(name)` take a QString as it is.
inline std::ostream& operator<<(std::ostream& out, const QString& value)
{
    return out << value.toStdString();
}

// Without this, `<< bytes` would be ambiguous between the QString one above and QByteArray's char pointer.
inline std::ostream& operator<<(std::ostream& out, const QByteArray& value)
{
    return out << value.toStdString();
}

namespace test::printing {

template <typename T>
concept HasTextForm = foundation::HasToText<T> || foundation::HasToString<T>;

// Records, states and domain values print through their text form.
template <typename T>
requires HasTextForm<T>
void PrintTo(const T& value, std::ostream* out)
{
    *out << foundation::textOf(value).toStdString();
}

} // namespace test::printing

// Found next to the value's own namespace; one function, so a value that brings several of these
// namespaces along (foundation::SharedValue<domain::Light>) still finds exactly one printer.
namespace foundation {
using test::printing::PrintTo;
}
namespace domain {
using test::printing::PrintTo;
}
namespace dto {
using test::printing::PrintTo;
}
namespace infra {
using test::printing::PrintTo;
}
namespace app {
using test::printing::PrintTo;
}
namespace ui {
using test::printing::PrintTo;
}
