/*
 * Drives the interface control sheet through the simulated controller and checks both what the
 * sheet lets the user change and which PUT requests result. A test first puts the line's on state
 * into the controller's resources if it needs one, then opens the sheet, then acts on the toggle
 * and slider. Requests are counted from a mark taken after the sheet is open, so traffic from
 * login and page loading stays out of the comparisons.
 */
#include "devices_screen_test.h"

#include "foundation/async/time_source.h"
#include "presentation/quorvane_session/device_management/widgets/interface_control_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"

namespace {

using test::ResourceStore;

// Both paths serve twice: as the path after "PUT " in the request log, and, for the on state, as
// the key in the controller's resources.
const QString onOff = QStringLiteral("rest/devices/lights/db1/onoff");
const QString level = QStringLiteral("rest/devices/lights/db1/levelcontrol");

class ControlSheetTest : public test::DevicesScreenTest
{
protected:
    // Uses EXPECT because gtest's ASSERT macros need a void function; callers must therefore check
    // the result for null. Resource changes belong before this call.
    ui::InterfaceControlBottomSheet* openSheet()
    {
        openDevicesTab();
        EXPECT_TRUE(waitUntil([this] { return isPressable(QStringLiteral("InterfaceControlButton")); }));
        tapButton(QStringLiteral("InterfaceControlButton"));
        settle();
        return find<ui::InterfaceControlBottomSheet>(QStringLiteral("InterfaceControlBottomSheet"));
    }
    static void flip(ui::OmToggleSwitch* toggle) { QTest::mouseClick(toggle->control(), Qt::LeftButton); }
};

TEST_F(ControlSheetTest, quickSwitchAndSliderChangesWriteTheLastValuesOnce)
{
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isBrightnessUsable());
    const qsizetype mark = requestMark();
    // The screen's time runs twenty times faster, so a busy machine could part the changes by more than the
    // debounce: these changes are made in real time.
    const foundation::TimeSource::ScopedScale realTime(1.0);
    flip(sheet->toggle());
    EXPECT_FALSE(sheet->isBrightnessUsable());
    flip(sheet->toggle());
    ASSERT_TRUE(sheet->isBrightnessUsable());
    sheet->slider()->dragTo(230);
    sheet->slider()->endDrag();
    ASSERT_TRUE(waitUntil([&] { return !requestsLike(mark, QStringLiteral("PUT ") + level).isEmpty(); }));
    // Leaves time for a surplus second write to arrive, which the counts below would then catch.
    settle();
    // Comparing the whole list also proves that the intermediate off state was not sent.
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT ") + onOff),
        QStringList { QStringLiteral("PUT ") + onOff + QStringLiteral(R"( {"on":true})") });
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT ") + level).size(), 1);
    EXPECT_TRUE(requestsLike(mark, QStringLiteral("PUT ") + level).value(0).contains(QStringLiteral("230")))
        << requestsLike(mark, QStringLiteral("PUT ") + level).value(0);
}

struct LineCase
{
    const char* name;
    std::optional<bool> on;
    bool brightnessUsable;
    bool switchUsable;
};

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LineStateTest : public ControlSheetTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LineStateTest, theSheetWorksOnlyWithWhatTheLineIsKnownToBe)
{
    // Tests whether a value is present, not whether it is true: the "off" case stores false, and
    // only nullopt removes the resource.
    if (GetParam().on)
        controller->resources().set(onOff, { { "on", *GetParam().on } });
    else
        controller->resources().remove(onOff);
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->isBrightnessUsable(), GetParam().brightnessUsable);
    EXPECT_EQ(sheet->isSwitchUsable(), GetParam().switchUsable);
    auto* brightnessArea = qobject_cast<ui::OmShimmer*>(sheet->slider()->parentWidget());
    ASSERT_NE(brightnessArea, nullptr);
    // The shimmer also loads for a line known to be off, since it follows brightness and not the
    // switch.
    EXPECT_EQ(brightnessArea->isLoading(), !GetParam().brightnessUsable);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineStateTest,
    ::testing::Values(LineCase { "on", true, true, true }, LineCase { "off", false, false, true },
        LineCase { "unknownOnState", std::nullopt, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlSheetTest, anOffLineTurnedOnMakesTheSliderUsableAndItsNextChangeSendsOn)
{
    controller->resources().set(onOff, { { "on", false } });
    auto* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(sheet->isBrightnessUsable());
    flip(sheet->toggle());
    EXPECT_TRUE(sheet->isBrightnessUsable());
    // Lets the toggle's own write go out before the mark, so the on request expected below comes
    // from the slider change.
    settle(600);
    const qsizetype mark = requestMark();
    sheet->slider()->dragTo(254);
    sheet->slider()->endDrag();
    ASSERT_TRUE(waitUntil([&] { return !requestsLike(mark, QStringLiteral("PUT ") + level).isEmpty(); }));
    EXPECT_EQ(requestsLike(mark, QStringLiteral("PUT ") + onOff),
        QStringList { QStringLiteral("PUT ") + onOff + QStringLiteral(R"( {"on":true})") });
}

} // namespace
