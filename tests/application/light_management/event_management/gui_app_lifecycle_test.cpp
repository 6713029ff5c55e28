/*
 * Checks how Qt's four application states map to the domain's life-cycle states.
 */
#include "presentation/utils/app_lifecycle/gui_app_lifecycle.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using domain::AppLifecycleState;

TEST(GuiAppLifecycleTest, HiddenAndSuspendedCountAsPaused)
{
    const std::pair<Qt::ApplicationState, AppLifecycleState> cases[] = {
        { Qt::ApplicationActive, AppLifecycleState::resumed },
        { Qt::ApplicationInactive, AppLifecycleState::inactive },
        { Qt::ApplicationHidden, AppLifecycleState::paused },
        { Qt::ApplicationSuspended, AppLifecycleState::paused },
    };
    // The Qt state is printed on a mismatch, since the loop alone would not tell which row failed.
    for (const auto& [state, expected] : cases)
        EXPECT_EQ(ui::GuiAppLifecycle::stateOf(state), expected) << state;
}

} // namespace
