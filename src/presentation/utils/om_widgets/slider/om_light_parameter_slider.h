#pragma once

#include "domain/light_management/light_parameter/brightness.h"
#include "foundation/state/dispose_handler.h"
#include "foundation/state/value_notifier.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace ui {

class OmLabel;
class OmShimmer;
class OmSliderTrack;

// The slider with which the user sets a light value: the value in large type above the track, the unit
// below it. It snaps to its step while dragged and reports to its owner only when a drag ends (or 400 ms
// after the last of a burst of keys, or at once when the focus leaves the track during a burst: a Save the
// user turns to must find the value shown), and only a value other than the one it reported last. After a
// report it stays busy until the owner's group update has started and ended; a report that no update follows
// within 5 s stops counting, so the slider never stays inert.
class OmLightParameterSlider : public QWidget
{
    Q_OBJECT
public:
    struct Settings
    {
        int min = 0;
        int max = 100;
        int step = 1;
        bool isEnabled = true;
        // Present for brightness sliders: the value text and the unit follow the brightness type.
        std::optional<domain::Brightness> brightness;
        // The colour-temperature gradient under the track.
        bool gradient = false;
        // Whether any group is being updated, from the owner; absent: the slider never waits for updates.
        std::shared_ptr<foundation::ValueNotifier<bool>> groupBusy;
    };

    static constexpr int keyBurstMs = 400;
    static constexpr int updateStartTimeoutMs = 5000;

    OmLightParameterSlider(
        int value, std::function<void(int)> onChanged, Settings settings, QWidget* parent = nullptr);
    ~OmLightParameterSlider() override;

    // The owner shows a new value (and brightness); a report's busy mark stays.
    void setOwnerValue(int value, std::optional<domain::Brightness> brightness = std::nullopt);

    // Truncated to the step, then kept inside the range.
    int roundedValue(int value) const;
    // What a track position (real) makes of the value.
    int valueAtPosition(double position) const { return roundedValue(static_cast<int>(position)); }

    int sliderValue() const { return m_sliderValue; }
    int lastReportedValue() const { return m_lastReportedValue; }
    bool isWaitingForUpdate() const { return m_waitingForUpdate; }
    bool isBusy() const;
    QString valueText() const;
    QString unitText() const;
    OmSliderTrack* track() const { return m_track; }

    // A drag at a track position, and its end (also a tap).
    void dragTo(double position);
    void endDrag();

private:
    void stepBy(int key);
    void commitPendingKeys();
    void report(bool deferred);
    void show(int value);
    void groupBusyChanged(bool busy);
    void refresh();

    std::function<void(int)> m_onChanged;
    Settings m_settings;
    int m_sliderValue;
    int m_lastReportedValue = 0;
    std::optional<domain::Brightness> m_displayedBrightness;
    bool m_waitingForUpdate = false;
    bool m_groupBusy = false;
    OmLabel* m_value;
    OmLabel* m_unit;
    OmSliderTrack* m_track;
    OmShimmer* m_shimmer;
    QTimer* m_keyBurst;
    QTimer* m_updateStart;
    std::optional<foundation::DisposeHandler> m_groupBusyListener;
};

} // namespace ui
