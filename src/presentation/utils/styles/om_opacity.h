#pragma once

#include "application/utils/om_opacity.h"

namespace ui {

// The kit's opacities live below the views because the floor-plan model carries them too.
using app::OmOpacity;
using app::opacityOf;

} // namespace ui
