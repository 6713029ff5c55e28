#pragma once

#include "support/controller/simulated_exchange.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

// The two ways the answer to a write gets lost: before the controller carried the write out, and after.
inline auto lostAnswers()
{
    return ::testing::Values(Fault::dropBody, Fault::appliedAnswerLost);
}

inline std::string lostAnswerName(const ::testing::TestParamInfo<Fault>& info)
{
    return info.param == Fault::appliedAnswerLost ? "applied" : "notApplied";
}

} // namespace test
