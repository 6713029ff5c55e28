/*
 * Shows a group as a tile with its name and on/off switch above and its number of luminaires
 * below. The parts are nested from the inside out: content, tile, ink well, shimmer. While
 * loading, the callbacks are dropped, so the placeholder cannot be tapped or switched.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_page_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/tiles/assign_tile_footer.h"
#include "presentation/utils/om_widgets/tiles/assign_tile_title.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

GroupPageTile::GroupPageTile(domain::Group group, bool loading, bool selected, Callback onTap,
    Callback onLongPress, OnOffCallback onOnOff, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_loading(loading)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // header reads m_group, which the initialiser list has already filled. An empty callback
    // stands in for the switch's while loading, and the equal stretch of 1 shares the height
    // between header and footer.
    column->addWidget(header(loading ? OnOffCallback {} : std::move(onOnOff)), 1);
    // Emergency lights do not count: a group of five lights, two of them emergency lights, shows
    // 3.
    const qsizetype luminaires = m_group.lightIdsWithoutEmergencyLights().size();
    column->addWidget(new AssignTileFooter(AssignTileType::group, luminaires), 1);
    m_tile = new OmTile(content, selected, true);
    auto* well = loading ? new OmInkWell(m_tile, {}, {}, 6)
                         : new OmInkWell(m_tile, std::move(onTap), std::move(onLongPress), 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmShimmer(well, loading));
}

QWidget* GroupPageTile::header(OnOffCallback onOnOff)
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // An empty name is replaced by the loading text, even if the tile was not created as loading.
    const QString& name = m_group.name().text();
    auto* title = new AssignTileTitle(
        name.isEmpty() ? ContextExtensions::l10n(this).simple_text_constant_loading() : name);
    title->setObjectName(QStringLiteral("GroupPageTileTitle"));
    row->addWidget(title, 3);
    const auto& onState = m_group.lightParameter().onState();
    // A group that reports no on state shows a switch that stays off.
    if (!onState)
        onOnOff = {};
    // The on state is tested before it is read, so a missing one gives off.
    m_switch = new OmToggleSwitch(onState && onState->on, false, std::move(onOnOff));
    m_switch->setObjectName(QStringLiteral("GroupPageTileSwitch"));
    row->addWidget(m_switch, 1, Qt::AlignRight | Qt::AlignVCenter);
    return header;
}

// The tile widget alone holds the selection. It is not copied here, so the two cannot disagree.
bool GroupPageTile::isSelected() const
{
    return m_tile->isSelected();
}

void GroupPageTile::setSelected(bool selected)
{
    m_tile->setSelected(selected);
}

} // namespace ui
