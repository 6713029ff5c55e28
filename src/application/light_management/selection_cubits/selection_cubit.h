#pragma once

#include "application/light_management/selection_cubits/selection_state.h"
#include "foundation/state/cubit.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <variant>

namespace app {

// The id by which a selection knows an entry: of an entity, of a shared entity, or of the entity a
// variant holds.
template <typename T> QString selectionIdOf(const T& item)
{
    if constexpr (requires { item.id(); })
        return item.id();
    else if constexpr (requires { item->id(); })
        return item->id();
    else
        return std::visit([](const auto& held) { return selectionIdOf(held); }, item);
}

// Several entities selected at once. Entries are added by value but removed and looked up by id, so an
// entry stays selected when its entity is read again with changed values.
template <typename T> class SelectionCubit : public foundation::Cubit<SelectionState<T>>
{
public:
    using Items = foundation::OrderedSet<T>;

    SelectionCubit()
        : foundation::Cubit<SelectionState<T>>(SelectionInitial<T> {})
    {
    }

    const Items& selection() const { return m_selection; }

    // The selection followed by the items it does not hold yet.
    virtual void select(const Items& items)
    {
        Items next = m_selection;
        for (const T& item : items)
            next.insert(item);
        changeSelection(next);
    }
    virtual void deselect(const Items& items) { changeSelection(differenceByIdOnly(m_selection, items)); }
    virtual void clearSelection() { changeSelection(Items()); }
    void toggleSelection(const T& item)
    {
        if (isSelected(selectionIdOf(item)))
            deselect(Items { item });
        else
            select(Items { item });
    }
    void setSelection(const Items& items) { changeSelection(items); }

    bool isSelected(const QString& id) const
    {
        return std::ranges::any_of(m_selection, [&id](const T& entry) { return selectionIdOf(entry) == id; });
    }
    bool hasSelection() const { return !m_selection.isEmpty(); }

protected:
    void changeSelection(const Items& next)
    {
        const Items previous = m_selection;
        m_selection = next;
        if (this->isClosed())
            return;
        this->emit(SelectionChanged<T> { next, differenceByIdOnly(previous, m_selection) });
    }

private:
    // `a` without every entry whose id is the id of an entry of `b`.
    static Items differenceByIdOnly(const Items& a, const Items& b)
    {
        QSet<QString> goneIds;
        for (const T& entry : b)
            goneIds.insert(selectionIdOf(entry));
        Items rest;
        for (const T& entry : a) {
            if (!goneIds.contains(selectionIdOf(entry)))
                rest.insert(entry);
        }
        return rest;
    }

    Items m_selection;
};

} // namespace app
