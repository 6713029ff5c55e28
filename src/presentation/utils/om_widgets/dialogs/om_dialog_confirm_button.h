#pragma once

#include "presentation/utils/om_widgets/dialogs/om_button_data.h"
#include "presentation/utils/om_widgets/om_filled_button.h"

#include <QVariant>

namespace ui {

// The filled button that closes its dialog with its value; without a value it is disabled.
class OmDialogConfirmButton : public OmFilledButton
{
    Q_OBJECT
public:
    explicit OmDialogConfirmButton(const std::optional<QString>& label = std::nullopt,
        std::optional<QVariant> value = std::nullopt, QWidget* parent = nullptr);

    template <class T> static OmDialogConfirmButton* fromData(const OmButtonData<T>& data)
    {
        const OmButtonData<QVariant> held = data.toVariant();
        return new OmDialogConfirmButton(held.label, held.value);
    }

    const std::optional<QVariant>& value() const { return m_value; }
    void setValue(std::optional<QVariant> value);

private:
    std::optional<QVariant> m_value;
};

} // namespace ui
