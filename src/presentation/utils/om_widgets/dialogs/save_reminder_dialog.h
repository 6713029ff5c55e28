#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <functional>

namespace ui {

// "Unsaved changes": Save runs `onSave` and then closes; Discard closes and then runs `onDiscard`. The
// dialog returns none either way: the callbacks carry the answer.
class SaveReminderDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    explicit SaveReminderDialog(
        std::function<void()> onSave, std::function<void()> onDiscard = {}, QWidget* parent = nullptr);

private:
    QWidget* buttons(std::function<void()> onSave, std::function<void()> onDiscard);
};

} // namespace ui
