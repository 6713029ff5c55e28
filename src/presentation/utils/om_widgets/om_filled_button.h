#pragma once

#include "presentation/utils/om_widgets/om_button.h"

namespace ui {

// The filled text button.
class OmFilledButton : public OmButton
{
    Q_OBJECT
public:
    explicit OmFilledButton(const QString& label, Callback onPressed = {}, bool isLoading = false,
        bool isActive = false, QWidget* parent = nullptr)
        : OmButton(Variant::filled, label, std::move(onPressed), isLoading, isActive, parent)
    {
    }
};

} // namespace ui
