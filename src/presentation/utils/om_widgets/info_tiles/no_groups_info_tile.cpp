/*
 * Fills an info tile with the texts and icon for missing groups and, on request, a button that
 * starts the creation of one.
 */
#include "presentation/utils/om_widgets/info_tiles/no_groups_info_tile.h"

#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_create_group_dialog.h"
#include "presentation/utils/om_widgets/om_outline_button.h"

namespace ui {

namespace {

QWidget* createButton(bool show)
{
    // The null goes straight to the tile's constructor in the button's place.
    if (!show)
        return nullptr;
    auto* button = new OmOutlineButton(ContextExtensions::l10n().simple_text_constant_create_groups(1));
    button->setObjectName(QStringLiteral("GroupOverviewCreateGroupButton"));
    button->setOnPressed([button] {
        // The press handler cannot await, so the task is handed on to run by itself. With false
        // the group's details stay closed, and a snack bar warns if the filter hides the new
        // group.
        foundation::fireAndForget(showCreateGroupDialog(button, false), QStringLiteral("create group"));
    });
    return button;
}

} // namespace

NoGroupsInfoTile::NoGroupsInfoTile(bool showCreateButton, QWidget* parent)
    : OmInfoTile(ContextExtensions::l10n().group_overview_page_no_group_title(),
        ContextExtensions::l10n().group_overview_page_no_group(), AppIcons::groups,
        createButton(showCreateButton), false, parent)
{
    setObjectName(QStringLiteral("NoGroupsInfoTile"));
}

} // namespace ui
