#pragma once

#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

class QAction;

namespace ui {

// The MAC address filter: keeps what a MAC address may hold, shows a search mark while empty and a clear
// button otherwise, submits when it loses the focus, and gives the focus up at a click outside it.
class OmMacFilterInputField : public OmTextInputField
{
    Q_OBJECT
public:
    OmMacFilterInputField(
        const QString& hintText, TextCallback onSubmitted, TextCallback onChanged, QWidget* parent = nullptr);

    // The suffix: "MacSearchTextFieldClearButton" while there is text, the search mark otherwise.
    QAction* suffixAction() const { return m_suffix; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSuffix();
    void clear();

    QAction* m_suffix;
};

} // namespace ui
