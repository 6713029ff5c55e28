#pragma once

#include "presentation/utils/om_widgets/om_button.h"

namespace ui {

// The outline text button.
class OmOutlineButton : public OmButton
{
    Q_OBJECT
public:
    explicit OmOutlineButton(const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr)
        : OmButton(Variant::outline, label, std::move(onPressed), isLoading, isActive, parent)
    {
    }
};

} // namespace ui
