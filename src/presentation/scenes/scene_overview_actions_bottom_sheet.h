#pragma once

#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include <functional>

namespace ui {

// What can be done with the scenes selected in the grid: delete, make default, apply.
class SceneOverviewActionsBottomSheet : public OmBottomSheetForMenu
{
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    SceneOverviewActionsBottomSheet(Callback onDelete, Callback onSetDefault, Callback onApply,
        Callback onCancel, QWidget* context, QWidget* parent = nullptr);

private:
    static QList<QWidget*> entries(
        Callback onDelete, Callback onSetDefault, Callback onApply, QWidget* context);
};

} // namespace ui
