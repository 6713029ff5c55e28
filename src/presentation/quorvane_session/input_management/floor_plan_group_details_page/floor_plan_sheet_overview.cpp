/*
 * Stacks a header, a count widget made by the caller and a settings menu in one column. Adding the
 * count widget to the layout makes it a child, so it is destroyed together with this one. The menu
 * entries hold no state: each calls its hook when pressed, and the owner does the work.
 */
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_overview.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/color_circle.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ui {

FloorPlanSheetOverview::FloorPlanSheetOverview(
    QWidget* counts, QColor groupColor, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("FloorPlanSheetOverview"));
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new OmSideSheetHeader(texts.simple_text_constant_group_details());
    header->setContentsMargins(static_cast<int>(Insets::xl()), 0, static_cast<int>(Insets::xl()), 0);
    column->addWidget(header);
    column->addWidget(VSpace::xs());
    column->addWidget(counts);
    column->addWidget(new VSpace(Insets::med()));
    column->addWidget(menu(std::move(groupColor)));
    // Keeps the content at the top when the sheet is taller than it.
    column->addStretch(1);
}

QWidget* FloorPlanSheetOverview::menu(QColor groupColor)
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    // Made ahead of the other entries because the colour circle has to be added to its layout
    // before the menu takes it.
    auto* color = new OmContextMenuEntry({ QStringLiteral("FloorPlanSheetColor"),
        texts.simple_text_constant_choose_color(), std::nullopt, [this] { m_hooks.onColor(); } });
    // Rounded rather than cut off: at a scale of 1.1 the size is 17.6, which gives 18 where a bare
    // cast would give 17.
    auto* circle = new ColorCircle(
        std::move(groupColor), static_cast<int>(std::lround(colorCircleSize * Insets::scale())));
    circle->setObjectName(QStringLiteral("FloorPlanSheetGroupColor"));
    // The cast is unchecked and relies on the entry laying itself out with a QHBoxLayout; the
    // circle lands at the end of that row.
    static_cast<QHBoxLayout*>(color->layout())->addWidget(circle);
    auto* panel = new OmContextMenu({ new OmContextMenuListHeader(texts.simple_text_constant_settings()),
        new OmContextMenuEntry({ QStringLiteral("FloorPlanSheetRename"), texts.simple_text_constant_rename(),
            AppIcons::pencilWrite, [this] { m_hooks.onRename(); } }),
        color,
        new OmContextMenuEntry({ QStringLiteral("FloorPlanSheetDelete"), texts.simple_text_constant_delete(),
            AppIcons::deleteBin, [this] { m_hooks.onDelete(); } }) });
    auto* box = new QWidget;
    // The margins below lie inside this height, so the panel gets 300 less twice the margin.
    box->setFixedHeight(menuHeight);
    auto* layout = new QVBoxLayout(box);
    const int margin = static_cast<int>(Insets::xxl());
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(panel);
    return box;
}

} // namespace ui
