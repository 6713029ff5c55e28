// Precompiled for the widget layers.
#pragma once

#include "infrastructure.h"
#include "widgets.h"
