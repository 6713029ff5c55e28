/*
 * Shows one scene as a tile and keeps its line of group names up to date. The constructor nests
 * the content in a tile, an ink well for taps and a shimmer for the loading look. From the first
 * show event on, states of the groups cubit reach render(), which takes the names from
 * groupNames(), words them with groupText() and sets the shimmer. The scene itself is a copy that
 * stays as it was given.
 */
#include "presentation/scenes/scene_tile.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/scene_icon.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/scene_icon_app_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

SceneTile::SceneTile(domain::LightScene scene, bool enabled, bool busy, bool selected, Callback onTap,
    Callback onLongPress, QWidget* parent)
    : QWidget(parent)
    , m_scene(std::move(scene))
    , m_busy(busy)
{
    m_tile = new OmTile(content(), selected, true, QMarginsF());
    // A disabled tile gets empty callbacks, so neither a tap nor a long press reaches the owner.
    auto* well = new OmInkWell(
        m_tile, enabled ? std::move(onTap) : Callback {}, enabled ? std::move(onLongPress) : Callback {}, 6);
    // Starts out loading, as the group names are unknown until render() has run.
    m_shimmer = new OmShimmer(well, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shimmer);
}

QString SceneTile::groupText(const std::optional<QStringList>& names)
{
    const auto& texts = ContextExtensions::l10n();
    if (!names || names->isEmpty())
        return texts.scene_overview_page_no_group();
    const auto count = static_cast<int>(names->size());
    // The last two texts go in through one arg() call, which fills both in a single pass. A group
    // named "Row %3" therefore keeps its name instead of having the marker replaced.
    return QStringLiteral("%1 %2: %3")
        .arg(count)
        .arg(texts.simple_text_constant_groups(count), names->join(QStringLiteral(", ")));
}

std::optional<QStringList> SceneTile::groupNames(
    const domain::LightScene& scene, const app::GetGroupsState& groups)
{
    // Nothing returned means "not known yet", while an empty list means "known to control no
    // group". groupText() words both alike, but render() keeps the shimmer running only for the
    // first.
    if (groups.status != app::GetGroupsStatus::groupStatesAvailable)
        return std::nullopt;
    // Straight from the rows: a copy of every group for each of a hundred tiles held up the grid's first
    // show.
    QList<domain::Group> controlled;
    for (const app::GroupState& row : groups.groupStates) {
        // A row may come without a group and is then passed over. The scene controls a group if
        // its scenarios hold an entry under the group's id.
        if (row.group && scene.scenarios().contains(row.group->id()))
            controlled.append(*row.group);
    }
    std::ranges::sort(controlled, domain::EntityOrder());
    QStringList names;
    for (const domain::Group& group : controlled)
        names.append(group.name().text());
    return names;
}

void SceneTile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_watching)
        return;
    // Set before watching, so that later show events add no second subscription.
    m_watching = true;
    HolderProvider::watch<app::GetGroupsCubit>(
        *this, [this](const app::GetGroupsState& state) { render(state); });
}

QWidget* SceneTile::content()
{
    auto* box = new QWidget;
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* stack = new QGridLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    const int xs = static_cast<int>(Insets::xs());
    const int med = static_cast<int>(Insets::med());
    row->setContentsMargins(xs, 0, xs, 0);
    auto* icon = new OmAppIcon(SceneIconAppIcon::appIcon(app::SceneIcon::fromTag(m_scene.iconTag())), 25);
    icon->setObjectName(QStringLiteral("SceneTileIcon"));
    row->addWidget(icon);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(med, 0, med, 0);
    column->setSpacing(xs);
    column->addStretch(1);
    auto* name = new OmLabel(m_scene.name().text(), OmTextExtension::tileTitleText);
    name->setObjectName(QStringLiteral("SceneTileName"));
    name->setWordWrap(true);
    name->setMaxLines(2);
    column->addWidget(name);
    // Filled with the "no group" wording for now. The label has to exist before showEvent() starts
    // the watch, because render() writes to it.
    m_groups = new OmLabel(groupText(std::nullopt), OmTextExtension::tileCaptionText);
    m_groups->setObjectName(QStringLiteral("SceneTileGroups"));
    m_groups->setWordWrap(true);
    m_groups->setMaxLines(3);
    column->addWidget(m_groups);
    column->addStretch(1);
    row->addLayout(column, 1);
    stack->addLayout(row, 0, 0);
    auto* mark = new OmLabel(
        m_scene.isDefault() ? ContextExtensions::l10n().simple_text_constant_default() : QString(),
        OmTextExtension::tileSmallText);
    mark->setObjectName(QStringLiteral("SceneTileDefaultMark"));
    // The mark shares cell 0, 0 with the row and so lies over its top right corner without taking
    // room from the name. For a scene that is not the default it is an empty label.
    stack->addWidget(mark, 0, 0, Qt::AlignTop | Qt::AlignRight);
    return box;
}

void SceneTile::render(const app::GetGroupsState& groups)
{
    const auto names = groupNames(m_scene, groups);
    m_groups->setText(groupText(names));
    // A busy scene shimmers even when its names are known. With an empty but known list and no
    // update running, the shimmer stops.
    m_shimmer->setLoading(m_busy || !names);
}

} // namespace ui
