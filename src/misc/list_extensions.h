#pragma once

#include <QList>

#include <stdexcept>

namespace foundation {

// Moves the element at `from` so that it ends up at `to` (taken out first, then put at `to` of the
// shortened list). Both positions must lie inside the list.
template <typename T> void move(QList<T>& list, qsizetype from, qsizetype to)
{
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size())
        throw std::out_of_range("move: position outside the list");
    list.move(from, to);
}

} // namespace foundation
