#pragma once

#include "presentation/utils/om_widgets/om_button_base.h"

namespace ui {

// The tonal text button: looks like the filled one, with its own active colours.
class OmTonalButton : public OmButtonBase
{
    Q_OBJECT
public:
    explicit OmTonalButton(const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr)
        : OmButtonBase(label, std::move(onPressed), isLoading, isActive, parent)
    {
    }

protected:
    OmButtonStyle buttonStyle() const override;
    OmButtonStyle activeButtonStyle() const override;
};

} // namespace ui
