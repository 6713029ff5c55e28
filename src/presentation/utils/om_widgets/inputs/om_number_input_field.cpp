/*
 * Assembles a whole-number field from the parts OmTextInputField offers: formatters, padding,
 * callbacks and submit on focus loss. The private constructor leaves withInteger as the way for
 * callers to get one.
 */
#include "presentation/utils/om_widgets/inputs/om_number_input_field.h"

#include "presentation/utils/om_widgets/inputs/limit_range_text_input_formatter.h"
#include "presentation/utils/styles/insets.h"

#include <QLineEdit>
#include <cmath>

namespace ui {

OmNumberInputField::OmNumberInputField(QWidget* parent)
    : OmTextInputField(parent)
{
}

OmNumberInputField* OmNumberInputField::withInteger(bool enabled, int maxLength, TextCallback onChanged,
    TextCallback onSubmitted, int min, int max, QWidget* parent)
{
    auto* field = new OmNumberInputField(parent);
    field->setMaxLength(maxLength);
    // Zero decimals leave no digits after a point. With bounds 1 to 100, typing "250" turns into
    // "100" during that same edit, before onChanged runs.
    const LimitRangeTextInputFormatter range(min, max, 0);
    field->setFormatters(
        { digitsOnly(), [range](const TextEditValue& oldValue, const TextEditValue& newValue) {
             return range.formatEditUpdate(oldValue, newValue);
         } });
    const int padding = static_cast<int>(std::lround(Insets::sm()));
    field->setContentPadding({ padding, padding, padding, padding });
    field->lineEdit()->setAlignment(Qt::AlignCenter);
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setEnabled(enabled);
    field->setOnChanged(std::move(onChanged));
    field->setOnSubmitted(std::move(onSubmitted));
    field->setSubmitOnFocusLoss(true);
    return field;
}

} // namespace ui
