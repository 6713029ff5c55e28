#pragma once

#include "presentation/utils/om_widgets/om_button.h"

namespace ui {

// The tonal text button.
class OmTonalButton : public OmButton
{
    Q_OBJECT
public:
    explicit OmTonalButton(const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr)
        : OmButton(Variant::tonal, label, std::move(onPressed), isLoading, isActive, parent)
    {
    }
};

} // namespace ui
