#pragma once

#include "foundation/containers/ordered_set.h"

#include <QString>

#include <initializer_list>

namespace test::light_management {

// An id set written inline in a test: ids({ "a", "b" }).
inline foundation::OrderedSet<QString> ids(std::initializer_list<const char*> texts)
{
    foundation::OrderedSet<QString> out;
    for (const char* text : texts)
        out.insert(QString::fromUtf8(text));
    return out;
}

} // namespace test::light_management
