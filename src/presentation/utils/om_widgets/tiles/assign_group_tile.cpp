/*
 * Wraps a group's assign tile in a clickable area and flashes its border after an assignment
 * attempt. New data enters through rebuild, which recreates the inner tile only if the group state
 * changed, picks the flash colours and starts the animation if there is a result to show. The
 * animation's signals and rebuild itself end in paintBorder, the one place that decides the border
 * colour.
 */
#include "presentation/utils/om_widgets/tiles/assign_group_tile.h"

#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/tiles/om_assign_tile.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

namespace ui {

AssignGroupTile::AssignGroupTile(app::GroupState groupState, Callback onTap, Callback onAnimationCompleted,
    bool assignSucceeded, bool assignFailed, bool enabled, const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_groupState(std::move(groupState))
    , m_onTap(std::move(onTap))
    , m_onAnimationCompleted(std::move(onAnimationCompleted))
    , m_enabled(enabled)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(key);
    m_animation->setDuration(1000);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &AssignGroupTile::paintBorder);
    // By the time finished is emitted the animation no longer counts as running, so paintBorder
    // settles on the resting colour before the owner is told.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        paintBorder();
        if (m_onAnimationCompleted)
            m_onAnimationCompleted();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // build has to come first, as rebuild ends in paintBorder, which needs m_tile. The state
    // passed to rebuild is a copy of the stored one, so it only handles the flash and the border.
    build();
    rebuild(m_groupState, assignSucceeded, assignFailed, enabled);
}

void AssignGroupTile::build()
{
    // A group without a name yet shows the loading text, and without group data the light count is
    // 0.
    const QString name = m_groupState.name.text().isEmpty()
        ? ContextExtensions::l10n(this).simple_text_constant_loading()
        : m_groupState.name.text();
    const qsizetype count = m_groupState.group ? m_groupState.group->numberOfAssignedLights() : 0;
    m_tile = new OmAssignTile(
        name, AssignTileType::group, count, [](const OmTheme&) { return QColor(); }, m_groupState.isUpdating);
    auto* well = new OmInkWell(m_tile, [this] {
        // Tested at the time of the tap, so switching the tile on or off needs no new inner tile.
        if (m_enabled && m_onTap)
            m_onTap();
    });
    swapWidget(*layout(), m_well, well);
}

void AssignGroupTile::rebuild(
    app::GroupState groupState, bool assignSucceeded, bool assignFailed, bool enabled)
{
    m_enabled = enabled;
    if (!(groupState == m_groupState)) {
        m_groupState = std::move(groupState);
        build();
    }
    const OmTheme& theme = currentTheme();
    // The failure colours apply only if assignFailed is set alone; with both flags set, success
    // wins. With neither, the success pair is stored but no flash starts.
    const auto [from, to] = assignSucceeded || !assignFailed ? theme.assignSucceedAnimationColors()
                                                             : theme.assignFailedAnimationColors();
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    if (assignSucceeded || assignFailed) {
        // Calling start on a running animation does nothing, so stop comes first and a new result
        // flashes from the beginning. A flash cut short this way does not emit finished, so its
        // completion is not reported.
        m_animation->stop();
        m_animation->start();
    }
    // Needed even without a flash: a newly built tile has no border colour yet, and enabled may
    // have changed.
    paintBorder();
}

bool AssignGroupTile::isFlashing() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void AssignGroupTile::paintBorder()
{
    QColor color;
    if (isFlashing())
        color = m_animation->currentValue().value<QColor>();
    else if (m_enabled)
        color = currentTheme().color(OmColorExtension::tileSelectedBorder);
    else
        color = currentTheme().assignSucceedAnimationColors().second;
    m_tile->setBorderColor(color);
}

} // namespace ui
