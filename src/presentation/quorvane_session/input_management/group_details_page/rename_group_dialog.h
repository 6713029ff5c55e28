#pragma once

#include "domain/light_management/group/group.h"
#include "presentation/quorvane_session/input_management/common/text_entry_dialog.h"

#include <memory>

namespace app {
class GroupManagementCubit;
}

namespace ui {

// Renames a light group; Save is offered for an allowed group name the user has typed.
class RenameGroupDialog : public TextEntryDialog
{
    Q_OBJECT
public:
    RenameGroupDialog(domain::Group group, std::shared_ptr<app::GroupManagementCubit> management,
        QWidget* parent = nullptr);

    // `closeSideSheet`: the menu it was opened from closes first. Ends when the dialog has closed.
    static QCoro::Task<> show(QWidget* context, domain::Group group, bool closeSideSheet = true);

private:
    static QCoro::Task<WriteEnd> rename(
        std::shared_ptr<app::GroupManagementCubit> management, domain::Group group, QString name);
};

} // namespace ui
