#pragma once

#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

namespace ui {

// A centred field for a whole number from `min` to `max`: only digits can be typed, a number beyond a
// bound becomes that bound, and losing the focus submits the text.
class OmNumberInputField : public OmTextInputField
{
    Q_OBJECT
public:
    static OmNumberInputField* withInteger(bool enabled, int maxLength, TextCallback onChanged,
        TextCallback onSubmitted, int min, int max, QWidget* parent = nullptr);

private:
    explicit OmNumberInputField(QWidget* parent);
};

} // namespace ui
