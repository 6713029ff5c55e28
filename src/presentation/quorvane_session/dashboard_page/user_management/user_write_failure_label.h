#pragma once

#include "domain/quorvane_system/user_management/user.h"
#include "presentation/utils/errors/failure_label.h"

#include <memory>

namespace app {
template <typename T> class UpdateState;
}

namespace ui {

// The failure of a user write inside the dialog that asked for it: hidden until a write fails, hidden
// again when the next one starts.
class UserWriteFailureLabel : public FailureLabel
{
    Q_OBJECT
public:
    explicit UserWriteFailureLabel(QWidget* parent = nullptr);

    // Shows the failure when `ended` is one; otherwise hides.
    void showEnd(const std::shared_ptr<const app::UpdateState<domain::User>>& ended);
};

} // namespace ui
