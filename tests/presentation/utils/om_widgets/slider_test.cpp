/*
 * Checks how the light parameter slider turns track positions, drags and keys into values, when it
 * reports them and how long it counts as busy. The mapping and text tests question a slider that
 * stands alone, while the Slider fixture puts it into a window and shortens its timers. An edit by
 * dragTo() and endDrag() or by keys on the track reaches the callback after a delay. With a group
 * notifier the slider then stays busy until the notifier has gone to true and back to false, or
 * until a time limit passes.
 */
#include "kit_fixture.h"

#include "foundation/async/time_source.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"
#include "presentation/utils/om_widgets/slider/om_slider_track.h"

namespace {

using namespace ui;
using domain::Brightness;
using domain::BrightnessType;

// Without a notifier the slider has no group updates to wait for.
OmLightParameterSlider::Settings colourTemperature(std::shared_ptr<foundation::ValueNotifier<bool>> busy = {})
{
    OmLightParameterSlider::Settings settings;
    settings.min = 2700;
    settings.max = 6500;
    settings.step = 50;
    settings.gradient = true;
    settings.groupBusy = std::move(busy);
    return settings;
}

// Takes a DALI level; step and gradient keep their defaults, unlike for the colour temperature.
OmLightParameterSlider::Settings brightness(
    int level, std::shared_ptr<foundation::ValueNotifier<bool>> busy = {})
{
    OmLightParameterSlider::Settings settings;
    settings.min = Brightness::minimumLevel;
    settings.max = Brightness::maximumLevel;
    settings.brightness = Brightness::fromDali(level);
    settings.groupBusy = std::move(busy);
    return settings;
}

struct PositionCase
{
    double position;
    int value;
};

class SliderMapping : public KitFixture, public testing::WithParamInterface<PositionCase>
{
};

TEST_P(SliderMapping, TrackPositionTruncatesStepsAndClamps)
{
    OmLightParameterSlider slider(2700, {}, colourTemperature());
    EXPECT_EQ(slider.valueAtPosition(GetParam().position), GetParam().value);
}

// Values fall to the step below: 2749 gives 2700 and 2799.99 gives 2750, where rounding to the
// nearest step would give 2750 and 2800. Positions beyond the ends, 2600 and 7000, are held at
// 2700 and 6500.
INSTANTIATE_TEST_SUITE_P(Positions, SliderMapping,
    testing::Values(PositionCase { 2749, 2700 }, PositionCase { 6524.9, 6500 },
        PositionCase { 2799.99, 2750 }, PositionCase { 2600, 2700 }, PositionCase { 7000, 6500 },
        PositionCase { 2700, 2700 }, PositionCase { 6500, 6500 }));

struct BrightnessCase
{
    BrightnessType type;
    int level;
    QString value;
    QString unit;
};

TEST(SliderTexts, ValueAndUnitFollowTheBrightnessType)
{
    // The same level 128 reads as 128, 26 or 3 depending on the type. For level 170 the expected
    // text is computed by Brightness itself, so that case checks only that the slider passes the
    // figure on.
    const QList<BrightnessCase> cases {
        { BrightnessType::dali, 85, "85", "Brightness (DALI)" },
        { BrightnessType::dali, 128, "128", "Brightness (DALI)" },
        { BrightnessType::dali, 254, "254", "Brightness (DALI)" },
        { BrightnessType::perceivedBrightness, 128, "26", "Brightness (%)" },
        { BrightnessType::lightOutput, 128, "3", "Brightness (%)" },
        { BrightnessType::perceivedBrightness, 254, "100", "Brightness (%)" },
        { BrightnessType::lightOutput, 254, "100", "Brightness (%)" },
        { BrightnessType::perceivedBrightness, 170,
            QString::number(Brightness::fromDali(170).asPerceivedBrightnessPercent()), "Brightness (%)" },
    };
    // The type is shared by the whole program, so it is put back after the loop; otherwise later
    // tests would see the last case's type.
    const BrightnessType before = Brightness::type();
    for (const BrightnessCase& c : cases) {
        Brightness::setType(c.type);
        OmLightParameterSlider slider(c.level, {}, brightness(c.level));
        EXPECT_EQ(slider.valueText(), c.value) << domain::toText(c.type) << " " << c.level;
        EXPECT_EQ(slider.unitText(), c.unit) << domain::toText(c.type);
    }
    Brightness::setType(before);
    OmLightParameterSlider temperature(3000, {}, colourTemperature());
    EXPECT_EQ(temperature.unitText(), QStringLiteral("Colour temperature (Kelvin)"));
}

class Slider : public KitFixture
{
protected:
    // Five seconds of the slider's time pass in 100 ms.
    foundation::TimeSource::ScopedScale fast { 0.02 };
};

TEST_F(Slider, ReportsOncePerDragEndAndNotTheValueReportedLast)
{
    QList<int> reported;
    auto* slider = add(new OmLightParameterSlider(
        3000, [&reported](int value) { reported << value; }, colourTemperature()));
    // Both positions, 4012 and 4049.5, fall to 4000, and moving alone reports nothing until
    // endDrag().
    slider->dragTo(4012);
    slider->dragTo(4049.5);
    EXPECT_EQ(slider->valueText(), QStringLiteral("4000"));
    slider->endDrag();
    EXPECT_TRUE(QTest::qWaitFor([&reported] { return !reported.isEmpty(); }, 1000));
    // The owner's value moves away, so 4000 is a change for the slider, yet it equals the value
    // reported last and must not be reported again.
    slider->setOwnerValue(5000);
    slider->dragTo(4000);
    slider->endDrag();
    QTest::qWait(20);
    EXPECT_EQ(reported, QList<int> { 4000 });
}

TEST_F(Slider, ABurstOfKeysReportsOnceAfterTheLastKey)
{
    QList<int> reported;
    auto* slider = add(new OmLightParameterSlider(
        128, [&reported](int value) { reported << value; }, brightness(128)));
    slider->track()->setFocus();
    // Right and Left cancel each other, so the rise from 128 to 138 is the ten that Page Up adds.
    QTest::keyClick(slider->track(), Qt::Key_Right);
    QTest::keyClick(slider->track(), Qt::Key_PageUp);
    QTest::keyClick(slider->track(), Qt::Key_Left);
    EXPECT_EQ(slider->sliderValue(), 138);
    // Each key only changes the slider's own value; the report waits until the keys have stopped.
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&reported] { return !reported.isEmpty(); }, 1000));
    // Two keys in quick succession again give one report: the maximum reached by End is skipped
    // and only the minimum, 85, arrives.
    QTest::keyClick(slider->track(), Qt::Key_End);
    QTest::keyClick(slider->track(), Qt::Key_Home);
    QTest::qWait(60);
    EXPECT_EQ(reported, (QList<int> { 138, 85 }));
}

TEST_F(Slider, BusyFromTheReportThroughTheGroupUpdate)
{
    auto busy = std::make_shared<foundation::ValueNotifier<bool>>(false);
    QList<int> reported;
    auto* slider = add(new OmLightParameterSlider(
        3000, [&reported](int value) { reported << value; }, colourTemperature(busy)));
    auto* shimmer = slider->findChild<OmShimmer*>();
    EXPECT_FALSE(slider->isBusy());
    slider->dragTo(4000);
    slider->endDrag();
    // Busy begins with the end of the drag, before any sign from the group.
    EXPECT_TRUE(slider->isBusy());
    EXPECT_TRUE(shimmer->isLoading());
    // The group's own update takes over here: waiting ends, but the slider stays busy until the
    // notifier returns to false.
    busy->setValue(true);
    EXPECT_FALSE(slider->isWaitingForUpdate());
    EXPECT_TRUE(slider->isBusy());
    busy->setValue(false);
    EXPECT_FALSE(slider->isBusy());
    EXPECT_FALSE(shimmer->isLoading());
}

TEST_F(Slider, AReportWithoutAnUpdateStopsWaitingAfterFiveSeconds)
{
    // 500 ms here: room for a busy machine between the two looks.
    const foundation::TimeSource::ScopedScale slower(0.1);
    // The notifier never changes in this test, so only the time limit can end the waiting.
    auto busy = std::make_shared<foundation::ValueNotifier<bool>>(false);
    auto* slider = add(new OmLightParameterSlider(
        3000, [](int) {}, colourTemperature(busy)));
    slider->dragTo(4000);
    slider->endDrag();
    EXPECT_TRUE(slider->isBusy());
    // A tenth of the 500 ms has passed, so the slider must still be waiting.
    QTest::qWait(50);
    EXPECT_TRUE(slider->isBusy());
    EXPECT_TRUE(QTest::qWaitFor([slider] { return !slider->isBusy(); }, 2000));
}

TEST_F(Slider, WithoutGroupUpdatesItIsNeverBusyAndDisabledItShowsMin)
{
    auto* free = add(new OmLightParameterSlider(
        3000, [](int) {}, colourTemperature()));
    // With no notifier nothing could announce the update, so the slider does not start to wait at
    // all.
    free->dragTo(4000);
    free->endDrag();
    EXPECT_FALSE(free->isBusy());
    OmLightParameterSlider::Settings off = colourTemperature();
    off.isEnabled = false;
    auto* disabled = add(new OmLightParameterSlider(
        3000, [](int) {}, off));
    EXPECT_EQ(disabled->valueText(), QStringLiteral("2700"));
    // The drag is ignored: the slider keeps its value of 3000 while its text and track stay at the
    // minimum, 2700.
    disabled->dragTo(5000);
    EXPECT_EQ(disabled->sliderValue(), 3000);
    EXPECT_EQ(disabled->track()->position(), 2700);
}

} // namespace
