#pragma once

#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include <functional>

namespace ui {

// The action for the groups selected on a scene's details page: configure them together.
class SceneDetailsActionsBottomSheet : public OmBottomSheetForMenu
{
    Q_OBJECT
public:
    SceneDetailsActionsBottomSheet(std::function<void()> onConfigure, std::function<void()> onCancel,
        QWidget* context, QWidget* parent = nullptr);

private:
    static QList<QWidget*> entries(std::function<void()> onConfigure, QWidget* context);
};

} // namespace ui
