#pragma once

#include "domain/light_management/building_structure/building_structures/i_structure_entity.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace app {

// One row of a structure tree: an entity with the selector drawn beside it, its badge and the rows of its
// children. The state holders decide selection and badge; the tree widgets only draw the rows.
struct StructureEntityState
{
    enum class BadgeState { none, updated, added };
    enum class BackgroundType { checkBox, radioButton };
    // The tree widgets pick the selector by this order.
    enum class SelectionState { none, partially, all, deselected, selected, invisible };

    using Selection = std::function<SelectionState(domain::StructureType, const QString&)>;
    using Badge = std::function<BadgeState(domain::StructureType, const QString&)>;

    QString id = {};
    domain::StructureType type = domain::StructureType::building;
    QString name = {};
    BadgeState badge = BadgeState::none;
    BackgroundType backgroundType = BackgroundType::checkBox;
    SelectionState selection = SelectionState::none;
    QList<StructureEntityState> children = {};

    // The rows of the entities, in order; below depth 1 the rows have no children, else their children
    // are parsed with one level less. Without a badge function every badge is `none`.
    static QList<StructureEntityState> parse(const std::vector<const domain::IStructureEntity*>& entities,
        const Selection& selection, int depth, BackgroundType backgroundType = BackgroundType::checkBox,
        const Badge& badge = {});

    QString toString() const;
    friend bool operator==(const StructureEntityState&, const StructureEntityState&) = default;
};

// "BadgeState.added", "BackgroundType.radioButton", "SelectionState.invisible" and so on.
QString toText(StructureEntityState::BadgeState badge);
QString toText(StructureEntityState::BackgroundType type);
QString toText(StructureEntityState::SelectionState selection);

} // namespace app
