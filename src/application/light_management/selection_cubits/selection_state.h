#pragma once

#include "foundation/containers/ordered_set.h"
#include "foundation/text/text_form.h"

#include <variant>

namespace app {

// Before the first change of a selection.
template <typename T> struct SelectionInitial
{
    QString toString() const { return QStringLiteral("SelectionState.initial()"); }
    friend bool operator==(const SelectionInitial&, const SelectionInitial&) = default;
};

// The selection after a change, as it was handed to the change, and the entries of the previous selection
// whose id is gone.
template <typename T> struct SelectionChanged
{
    foundation::OrderedSet<T> selection;
    foundation::OrderedSet<T> deselected;

    QString toString() const
    {
        return foundation::TextForm(QStringLiteral("SelectionState.changed"))
            .field(QStringLiteral("selection"), selection)
            .field(QStringLiteral("deselected"), deselected)
            .toString();
    }
    friend bool operator==(const SelectionChanged&, const SelectionChanged&) = default;
};

template <typename T> using SelectionState = std::variant<SelectionInitial<T>, SelectionChanged<T>>;

} // namespace app
