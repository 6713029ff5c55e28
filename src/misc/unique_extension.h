#pragma once

#include "foundation/containers/ordered_set.h"

#include <QList>

#include <functional>
#include <type_traits>

namespace foundation {

// Keeps the first element of each distinct key (the element itself without a key function) and drops
// the later ones, keeping the order. Works on `list` itself when `inPlace`, else on a copy; returns the
// list worked on (QList shares its data, so returning it costs no copy).
template <typename T, typename KeyOf = std::identity>
QList<T> unique(QList<T>& list, KeyOf keyOf = {}, bool inPlace = true)
{
    using Key = std::decay_t<std::invoke_result_t<KeyOf&, const T&>>;
    OrderedSet<Key> seen;
    QList<T> kept;
    for (const auto& element : std::as_const(list)) {
        if (seen.insert(std::invoke(keyOf, element)))
            kept.append(element);
    }
    if (inPlace)
        list = kept;
    return kept;
}

} // namespace foundation
