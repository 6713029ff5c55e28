#pragma once

#include "presentation/utils/om_widgets/dialogs/om_button_data.h"
#include "presentation/utils/om_widgets/om_outline_button.h"

#include <QVariant>

namespace ui {

// The outline button that closes its dialog, with its value when it has one (none otherwise).
class OmDialogCancelButton : public OmOutlineButton
{
    Q_OBJECT
public:
    explicit OmDialogCancelButton(const std::optional<QString>& label = std::nullopt,
        std::optional<QVariant> value = std::nullopt, QWidget* parent = nullptr);

    template <class T> static OmDialogCancelButton* fromData(const OmButtonData<T>& data)
    {
        const OmButtonData<QVariant> held = data.toVariant();
        return new OmDialogCancelButton(held.label, held.value);
    }
};

} // namespace ui
