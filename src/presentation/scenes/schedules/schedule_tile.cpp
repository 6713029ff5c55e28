/*
 * Builds the tile of one schedule: an icon, the name above the scene names, and the on/off switch,
 * framed by a tile inside an ink well. The constructor does all the work and hands the callbacks
 * on to the switch and the ink well. ScheduleOverviewTab shows a changed schedule by making a new
 * tile.
 */
#include "presentation/scenes/schedules/schedule_tile.h"

#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

ScheduleTile::ScheduleTile(domain::Schedule schedule, const QStringList& sceneNames, bool selected,
    Callback onTap, Callback onLongPress, std::function<void(bool)> onSwitch, QWidget* parent)
    : QWidget(parent)
    , m_schedule(std::move(schedule))
{
    const double scale = Insets::scale();
    auto* content = new QWidget;
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(12 * scale));
    row->addWidget(new OmAppIcon(AppIcons::estimatedArrival, 24), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(static_cast<int>(2 * scale));
    // The parameter was moved from in the initializer list, so the body must read m_schedule.
    auto* name = new OmLabel(m_schedule.name().text(), OmTextExtension::tileTitleText);
    name->setObjectName(QStringLiteral("ScheduleTileName"));
    name->setMaxLines(1);
    column->addWidget(name);
    // A schedule without scenes keeps this label with an empty text.
    m_scenes = new OmLabel(sceneNames.join(QStringLiteral(", ")), OmTextExtension::tileCaptionText);
    m_scenes->setObjectName(QStringLiteral("ScheduleTileScenes"));
    m_scenes->setMaxLines(1);
    column->addWidget(m_scenes);
    // The stretch of 1 gives the texts the spare width and pushes the switch to the far edge.
    row->addLayout(column, 1);
    m_switch = new OmToggleSwitch(m_schedule.active(), false, std::move(onSwitch));
    m_switch->setObjectName(QStringLiteral("ScheduleTileSwitch"));
    row->addWidget(m_switch, 0, Qt::AlignTop);
    const double padding = 4 * scale;
    m_tile = new OmTile(content, selected, true, QMarginsF(padding, padding, padding, padding));
    // The two calls lift the width limits of the tile, so the width comes from the layout around
    // it, in the overview the value of tileWidth.
    m_tile->setMinimumWidth(0);
    m_tile->setMaximumWidth(QWIDGETSIZE_MAX);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmInkWell(m_tile, std::move(onTap), std::move(onLongPress), 6));
}

} // namespace ui
