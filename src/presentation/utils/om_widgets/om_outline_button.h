#pragma once

#include "presentation/utils/om_widgets/om_button_base.h"

namespace ui {

// The outline text button: a 1-px side in the label colour; being active does not change its look.
class OmOutlineButton : public OmButtonBase
{
    Q_OBJECT
public:
    explicit OmOutlineButton(const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr)
        : OmButtonBase(label, std::move(onPressed), isLoading, isActive, parent)
    {
    }

protected:
    OmButtonStyle buttonStyle() const override;
    OmButtonStyle activeButtonStyle() const override;
};

} // namespace ui
