/*
 * Builds a bottom sheet menu whose one entry is a delete row with an icon and a label. The row is
 * made first and passed to the base class, which also takes the cancel callback; the delete
 * callback goes to the row's ink well.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_overview_bottom_sheet.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>

namespace ui {

// The entry is created while the base class is still being initialised, which is why deleteEntry
// is static and takes its context as a parameter: no member of this object may be used yet.
GroupOverviewBottomSheet::GroupOverviewBottomSheet(
    std::function<void()> onDelete, std::function<void()> onCancel, QWidget* context)
    : OmBottomSheetForMenu({ deleteEntry(std::move(onDelete), context) }, ContextExtensions::l10n(context),
        std::move(onCancel), context)
{
    setObjectName(QStringLiteral("GroupOverviewBottomSheet"));
}

QWidget* GroupOverviewBottomSheet::deleteEntry(std::function<void()> onDelete, QWidget* context)
{
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* icon = new OmAppIcon(AppIcons::deleteBin, OmResponsive::bottomSheetIconSize());
    icon->setObjectName(QStringLiteral("DeleteButtonIcon"));
    row->addWidget(icon);
    row->addWidget(HSpace::med());
    auto* text = new OmLabel(
        ContextExtensions::l10n(context).simple_text_constant_delete(), OmTextExtension::bodyText);
    text->setObjectName(QStringLiteral("DeleteButtonText"));
    row->addWidget(text);
    // The ink well wraps the complete row, so a tap on the icon, the label or the gap between them
    // counts as delete.
    auto* well = new OmInkWell(entry, std::move(onDelete));
    well->setObjectName(QStringLiteral("GroupOverviewDeleteEntry"));
    return well;
}

} // namespace ui
