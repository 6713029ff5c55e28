/*
 * Turns drags and keys into stepped light values and decides when the owner hears of them. Both
 * inputs change the shown value through show(), while report() passes it on at the end of a drag
 * or a burst of keys. A report may start a wait, which the group's busy signal takes over or a
 * timeout ends. Each change of state ends in refresh(), which brings the labels, track and shimmer
 * in line with the fields.
 */
#include "presentation/utils/om_widgets/slider/om_light_parameter_slider.h"

#include "foundation/async/time_source.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/slider/om_slider_track.h"
#include "presentation/utils/styles/insets.h"

#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

namespace ui {

using namespace std::chrono_literals;

OmLightParameterSlider::OmLightParameterSlider(
    int value, std::function<void(int)> onChanged, Settings settings, QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_settings(std::move(settings))
    , m_sliderValue(0)
    , m_value(new OmLabel(QString(), OmTextExtension::sliderValueText))
    , m_unit(new OmLabel(QString(), OmTextExtension::sliderLabelText))
    , m_track(new OmSliderTrack)
    , m_keyBurst(new QTimer(this))
    , m_updateStart(new QTimer(this))
{
    // roundedValue() divides by the step, so zero or a negative step becomes 1.
    m_settings.step = std::max(1, m_settings.step);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int indent = static_cast<int>(Insets::lg());
    m_value->setObjectName(QStringLiteral("OmLightParameterSliderValue"));
    m_value->setContentsMargins(indent, 0, 0, 0);
    column->addWidget(m_value);
    m_track->setRange(m_settings.min, m_settings.max);
    m_track->setGradient(m_settings.gradient);
    m_track->setEnabled(m_settings.isEnabled);
    m_track->onDrag = [this](double position) { dragTo(position); };
    m_track->onDragEnd = [this] { endDrag(); };
    m_track->onKey = [this](int key) { stepBy(key); };
    m_track->onFocusOut = [this] { commitPendingKeys(); };
    column->addWidget(m_track);
    m_unit->setObjectName(QStringLiteral("OmLightParameterSliderText"));
    m_unit->setContentsMargins(indent, 0, 0, 0);
    column->addWidget(m_unit);
    m_shimmer = new OmShimmer(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_shimmer);

    m_keyBurst->setSingleShot(true);
    foundation::TimeSource::setInterval(*m_keyBurst, std::chrono::milliseconds(keyBurstMs));
    // A burst of keys that runs out ends just like a drag.
    connect(m_keyBurst, &QTimer::timeout, this, &OmLightParameterSlider::endDrag);
    m_updateStart->setSingleShot(true);
    foundation::TimeSource::setInterval(*m_updateStart, std::chrono::milliseconds(updateStartTimeoutMs));
    // No update began in time: only the wait is dropped, while a group that is really busy still
    // keeps the slider busy.
    connect(m_updateStart, &QTimer::timeout, this, [this] {
        m_waitingForUpdate = false;
        refresh();
    });
    if (m_settings.groupBusy)
        m_groupBusyListener
            = m_settings.groupBusy->addListener([this](const bool& busy) { groupBusyChanged(busy); });
    // Comes last because it calls refresh(), which needs the labels, the track and the shimmer to
    // exist.
    setOwnerValue(value, m_settings.brightness);
}

OmLightParameterSlider::~OmLightParameterSlider()
{
    // The listener captures `this` and the notifier is shared with the owner, so it must be
    // removed before the slider goes.
    if (m_groupBusyListener)
        (*m_groupBusyListener)();
}

void OmLightParameterSlider::setOwnerValue(int value, std::optional<domain::Brightness> brightness)
{
    m_sliderValue = roundedValue(value);
    m_displayedBrightness = brightness;
    refresh();
}

int OmLightParameterSlider::roundedValue(int value) const
{
    // Integer division drops the remainder: with step 5 and range 0 to 100, 47 becomes 9 * 5 = 45.
    // Clamping comes second, so a limit that is no multiple of the step can still be reached: with
    // step 10 and maximum 95, 100 becomes 95.
    return std::clamp(value / m_settings.step * m_settings.step, m_settings.min, m_settings.max);
}

bool OmLightParameterSlider::isBusy() const
{
    return m_waitingForUpdate || m_groupBusy;
}

QString OmLightParameterSlider::valueText() const
{
    // A brightness takes precedence, even on a disabled slider; without one, a disabled slider
    // shows its minimum.
    if (m_displayedBrightness)
        return QString::number(m_displayedBrightness->value());
    return QString::number(m_settings.isEnabled ? m_sliderValue : m_settings.min);
}

QString OmLightParameterSlider::unitText() const
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    if (m_settings.brightness)
        return texts.simple_text_constant_brightness_unit(m_settings.brightness->unit(true));
    return texts.dashboard_color_temperature();
}

void OmLightParameterSlider::dragTo(double position)
{
    show(valueAtPosition(position));
}

void OmLightParameterSlider::show(int value)
{
    if (!m_settings.isEnabled || value == m_sliderValue)
        return;
    m_sliderValue = value;
    // The text is taken from the brightness when there is one, so it must move along with the
    // slider value.
    if (m_settings.brightness)
        m_displayedBrightness = domain::Brightness::fromDali(value);
    refresh();
}

void OmLightParameterSlider::stepBy(int key)
{
    if (!m_settings.isEnabled)
        return;
    const int step = m_settings.step;
    int target = m_sliderValue;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        target += step;
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        target -= step;
        break;
    case Qt::Key_PageUp:
        target += 10 * step;
        break;
    case Qt::Key_PageDown:
        target -= 10 * step;
        break;
    case Qt::Key_Home:
        target = m_settings.min;
        break;
    case Qt::Key_End:
        target = m_settings.max;
        break;
    default:
        return;
    }
    // Steps may overshoot, as rounding brings them back into range: Page Up from 95 with step 5
    // aims at 145 and gives 100 when that is the maximum.
    show(roundedValue(target));
    // Starting a running timer restarts it, so the burst ends only after a full pause without
    // keys.
    m_keyBurst->start();
}

void OmLightParameterSlider::endDrag()
{
    report(true);
}

void OmLightParameterSlider::commitPendingKeys()
{
    // Without a running burst there is nothing left to report, and losing the focus has no effect.
    if (!m_keyBurst->isActive())
        return;
    m_keyBurst->stop();
    // Reported without the delay, so the owner has the value before this call returns.
    report(false);
}

void OmLightParameterSlider::report(bool deferred)
{
    if (m_sliderValue == m_lastReportedValue)
        return;
    m_lastReportedValue = m_sliderValue;
    // Only an owner that supplies a busy signal can end the wait through an update, so without one
    // the slider doesn't become busy.
    m_waitingForUpdate = m_settings.groupBusy != nullptr;
    if (m_waitingForUpdate)
        m_updateStart->start();
    refresh();
    // Copied because the slider value may change again before the delayed call runs.
    const int reported = m_sliderValue;
    if (!deferred) {
        if (m_onChanged)
            m_onChanged(reported);
        return;
    }
    foundation::TimeSource::singleShot(10ms, this, [this, reported] {
        if (m_onChanged)
            m_onChanged(reported);
    });
}

void OmLightParameterSlider::groupBusyChanged(bool busy)
{
    m_groupBusy = busy;
    // The group's own busy state replaces the wait, so the slider stays busy without a gap. A
    // false signal leaves a pending wait alone, as the update it waits for has not begun.
    if (busy) {
        m_waitingForUpdate = false;
        m_updateStart->stop();
    }
    refresh();
}

void OmLightParameterSlider::refresh()
{
    m_value->setText(valueText());
    m_unit->setText(unitText());
    m_track->setPosition(m_settings.isEnabled ? m_sliderValue : m_settings.min);
    m_shimmer->setLoading(isBusy());
}

} // namespace ui
