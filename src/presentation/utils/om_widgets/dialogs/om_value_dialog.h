#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_button_data.h"

#include <functional>

namespace ui {

class OmDialogConfirmButton;

// A dialog that returns the value its content chooses: Cancel at the left, Confirm at the right. The
// confirm button carries the current value, so it is disabled while there is none.
class OmValueDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    // Makes the content; it may change the dialog's value through setValue.
    using ContentBuilder = std::function<QWidget*(OmValueDialog*)>;

    OmValueDialog(const QString& title, const std::optional<QString>& text, ContentBuilder contentBuilder,
        std::optional<OmButtonData<QVariant>> confirmData, QWidget* parent = nullptr);

    const std::optional<QVariant>& value() const { return m_value; }
    void setValue(std::optional<QVariant> value);
    OmDialogConfirmButton* confirmButton() const { return m_confirm; }

Q_SIGNALS:
    void valueChanged();

private:
    std::optional<QVariant> m_value;
    OmDialogConfirmButton* m_confirm;
};

} // namespace ui
