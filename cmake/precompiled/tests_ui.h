// Precompiled for the test programs and support libraries of the widget layers.
#pragma once

#include "tests.h"
#include "widgets.h"
