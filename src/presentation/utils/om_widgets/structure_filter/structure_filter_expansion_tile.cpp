/*
 * Puts a clickable header over a body that exists only while the tile is expanded. A click or
 * setExpanded leads to expand, which creates the compact sheet and connects it to the session's
 * filter, or to collapse, which discards it. m_body doubles as the expanded flag, so it has to be
 * set and cleared together with m_sheet and the arrow.
 */
#include "presentation/utils/om_widgets/structure_filter/structure_filter_expansion_tile.h"

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_entry.h"
#include "presentation/utils/om_widgets/structure_filter/om_structure_filter_side_sheet.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

StructureFilterExpansionTile::StructureFilterExpansionTile(QWidget* parent)
    : QWidget(parent)
    , m_arrow(new OmAppIcon(AppIcons::arrowRight2, 20))
{
    setObjectName(QStringLiteral("StructureFilterExpansionTile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new OmFilterEntry, 1);
    row->addWidget(m_arrow);
    auto* well = new OmInkWell(
        header, [this] { setExpanded(!isExpanded()); }, {}, 0);
    well->setObjectName(QStringLiteral("StructureFilterExpansionTileHeader"));
    column->addWidget(well);
}

void StructureFilterExpansionTile::setExpanded(bool expanded)
{
    // Both helpers rely on this check: a second expand would add another body to the layout, and a
    // collapse without a body would use a null pointer.
    if (expanded == isExpanded())
        return;
    if (expanded)
        expand();
    else
        collapse();
}

void StructureFilterExpansionTile::expand()
{
    // Built when first shown, as the session's filter and the registry are found above the tile.
    auto filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    // The reset handler first changes the filter, whose listeners may do anything, and then
    // touches the tile; the guarded pointer skips that step if the tile is gone by then.
    const QPointer<StructureFilterExpansionTile> self(this);
    // Each expansion starts a new sheet from the filter's current selection, so choices made
    // elsewhere while the tile was closed show up.
    m_sheet = new OmStructureFilterSideSheet(RegistryProvider::of(*this),
        { .selectedStructureId = filter->state().selectedStructureId,
            .onReset =
                [filter, self] {
                    filter->resetFilter();
                    if (self)
                        self->setExpanded(false);
                },
            .onSelect =
                [filter](const QString& id) {
                    // The selection is started and not waited for; the tile stays expanded, unlike
                    // after a reset.
                    foundation::fireAndForget(
                        filter->selectStructure(id), QStringLiteral("structure filter"));
                },
            .isExpansionTile = true });
    // The height is worked out once per expansion and the cast drops the fraction: a height of
    // 1000 gives 333.
    m_sheet->setFixedHeight(static_cast<int>(OmResponsive::getScreenHeight(this) / 3));
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_sheet);
    column->addWidget(new VSpace(Insets::med()));
    layout()->addWidget(m_body);
    m_arrow->setIcon(AppIcons::arrowLeft2);
}

void StructureFilterExpansionTile::collapse()
{
    // The reset that collapses may run inside the sheet's own button.
    m_body->hide();
    // Deletion waits for the event loop, so hide removes the body from view at once. Clearing the
    // pointers now makes isExpanded false immediately, and the sheet goes with the body as its
    // child.
    m_body->deleteLater();
    m_body = nullptr;
    m_sheet = nullptr;
    m_arrow->setIcon(AppIcons::arrowRight2);
}

} // namespace ui
