#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"

#include <QList>
#include <QString>

#include <optional>

namespace app {

// The stored buildings an import could go into, in the repository's order, and the one preselected.
struct ImportTargetSelectionState
{
    QList<domain::Building> buildings;
    std::optional<QString> selectedId;

    QString toString() const;
    friend bool operator==(const ImportTargetSelectionState&, const ImportTargetSelectionState&) = default;
};

} // namespace app
