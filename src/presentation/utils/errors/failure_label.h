#pragma once

#include "presentation/utils/om_widgets/om_label.h"

#include <exception>

namespace ui {

// The line of a dialog that says why its write failed, in the error colour; hidden until a failure is
// shown.
class FailureLabel : public OmLabel
{
    Q_OBJECT
public:
    explicit FailureLabel(const QString& key, QWidget* parent = nullptr);

    void showFailure(const std::exception_ptr& failure);
};

} // namespace ui
