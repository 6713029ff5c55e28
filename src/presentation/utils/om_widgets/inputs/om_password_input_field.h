#pragma once

#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

class QAction;

namespace ui {

// A text field whose characters are hidden until its eye symbol is pressed (pressed again, they hide).
class OmPasswordInputField : public OmTextInputField
{
    Q_OBJECT
public:
    OmPasswordInputField(int maxLength, const QString& hintText, QWidget* parent = nullptr);

    bool isObscured() const { return m_obscured; }
    QAction* visibilityAction() const { return m_toggle; }
    void toggleObscured();

private:
    void showState();

    QAction* m_toggle;
    bool m_obscured = true;
};

} // namespace ui
