#pragma once

#include "presentation/utils/om_widgets/om_bottom_sheet.h"

#include <functional>

namespace ui {

// The actions for the groups selected in the groups grid: delete them, or close the sheet.
class GroupOverviewBottomSheet : public OmBottomSheetForMenu
{
    Q_OBJECT

public:
    GroupOverviewBottomSheet(
        std::function<void()> onDelete, std::function<void()> onCancel, QWidget* context);

private:
    static QWidget* deleteEntry(std::function<void()> onDelete, QWidget* context);
};

} // namespace ui
