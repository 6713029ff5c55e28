#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace dto {

inline constexpr QStringView switchInputPrefix = u"rest/devices/controls/switches/";
inline constexpr QStringView sensorGroupInputPrefix = u"rest/devices/controls/sensors/groups/";

// The id in a module's input path: the input without its one leading "/" and without every occurrence
// of prefix; nothing when the input is null or holds no prefix.
std::optional<QString> processInput(const std::optional<QString>& input, QStringView prefix);

} // namespace dto
