#pragma once

#include "presentation/utils/om_widgets/om_button_base.h"

namespace ui {

// The filled text button: black on white, red while active.
class OmFilledButton : public OmButtonBase
{
    Q_OBJECT
public:
    explicit OmFilledButton(const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr)
        : OmButtonBase(label, std::move(onPressed), isLoading, isActive, parent)
    {
    }

protected:
    OmButtonStyle buttonStyle() const override;
    OmButtonStyle activeButtonStyle() const override;
};

} // namespace ui
