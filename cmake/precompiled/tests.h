// Precompiled for the test programs and support libraries that use no widgets. Their targets link different
// Qt modules, and g++ takes a precompiled header only where every macro it was built with is defined: so only
// what the smallest of them has (Qt Core, QCoro, the JSON library, GoogleTest).
#pragma once

#include "core.h"

#include <nlohmann/json.hpp>

// How GoogleTest prints the values tests compare: before GoogleTest itself, as its templates expect.
#include "support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
