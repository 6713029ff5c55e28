#pragma once

#include "presentation/utils/om_widgets/inputs/om_auto_complete_panel.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

#include <QPointer>

namespace ui {

// A text field (at most 40 characters, focused when shown) with a list of every option under it, whatever was
// typed; the list opens on a click into the field or on Down, and closes on typing and with the focus. Up
// and Down move through the list, Enter or a click takes the option, Escape closes the list only. `onChanged`
// runs on every change, on submit and once per chosen option.
class OmAutoCompleteTextField : public OmTextInputField
{
    Q_OBJECT
public:
    OmAutoCompleteTextField(const QString& hintText, const QStringList& options, TextCallback onChanged,
        QWidget* parent = nullptr);

    ~OmAutoCompleteTextField() override;

    OmAutoCompletePanel* panel() const { return m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openPanel();
    void pick(const QString& option);
    bool handleKey(int key);

    // Lies on the window while open, so it goes with the field by hand.
    QPointer<OmAutoCompletePanel> m_panel;
    bool m_focusedOnce = false;
};

} // namespace ui
