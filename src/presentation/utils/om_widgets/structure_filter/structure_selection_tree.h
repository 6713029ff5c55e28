#pragma once

#include "application/light_management/utils/structure_tree/structure_entity_state.h"

#include <QWidget>
#include <functional>

namespace ui {

// A tree of selectable structure rows (buildings, floors, rooms), each with its radio or check mark,
// change badge and name; children are indented below their parent. A tap on a row reports its type and id.
class StructureSelectionTree : public QWidget
{
    Q_OBJECT
public:
    using OnSelect = std::function<void(domain::StructureType, const QString&)>;

    StructureSelectionTree(
        const QList<app::StructureEntityState>& states, OnSelect onSelect, QWidget* parent = nullptr);

    // The row of the entity with that id: "StructureSelectionRow_" and the id.
    static QString rowKey(const QString& id);

private:
    QWidget* rowList(const QList<app::StructureEntityState>& states);
    QWidget* row(const app::StructureEntityState& state);

    OnSelect m_onSelect;
};

} // namespace ui
