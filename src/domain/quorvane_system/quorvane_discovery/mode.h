#pragma once

#include <QString>

namespace domain {

// The role a controller advertises in a group of controllers.
enum class Mode {
    unknown,
    slave,
    master,
    auto_, // "auto" in texts; the name is a C++ keyword
};

QString toText(Mode mode);

} // namespace domain
