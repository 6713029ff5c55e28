#pragma once

#include "presentation/utils/om_widgets/inputs/text_edit_value.h"

#include <QList>
#include <functional>

namespace ui {

// Turns an edit (old value, new value) into the value the field keeps. Filters are fixups: they keep what
// matches and drop the rest, they never refuse the whole edit.
using TextInputFormatter
    = std::function<TextEditValue(const TextEditValue& oldValue, const TextEditValue& newValue)>;

// Keeps only the parts of the text that match `pattern`, in order; the cursor stays after what it followed.
TextInputFormatter allowOnly(const QString& pattern);

// Lower-case letters a to z, wherever they stand.
TextInputFormatter usernameFormatter();
// The leading run of at most 15 digits, hexadecimal letters, "." and ":".
TextInputFormatter ipFormatter();
// The leading run of at most 17 digits, hexadecimal letters and ":".
TextInputFormatter macFormatter();
// The digits 0 to 9.
TextInputFormatter digitsOnly();

// Runs the formatters one after another, each on the result of the one before.
TextEditValue applyFormatters(
    const QList<TextInputFormatter>& formatters, const TextEditValue& oldValue, TextEditValue newValue);

} // namespace ui
