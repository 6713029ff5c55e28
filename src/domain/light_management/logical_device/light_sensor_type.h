#pragma once

#include <QString>

namespace domain {

// How a light sensor measures: on its own, or as the spot or diffuse sensor of a controller task.
enum class LightSensorType { normal, spot, diffuse };

QString toText(LightSensorType value);

} // namespace domain
