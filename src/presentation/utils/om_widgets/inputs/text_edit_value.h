#pragma once

#include <QString>

namespace ui {

// A field's text with its cursor, as formatters see an edit.
struct TextEditValue
{
    QString text;
    int cursor = 0;

    bool operator==(const TextEditValue&) const = default;
};

} // namespace ui
