#pragma once

#include "application/light_management/schedule_management/schedule_event_type.h"
#include "application/light_management/schedule_management/time_configuration_type.h"
#include "domain/light_management/schedule/schedule.h"
#include "domain/light_management/schedule/schedule_entry.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class EventConfigurationCubit;
struct EventConfigurationState;
} // namespace app

namespace ui {

class EnabledArea;
class OmButton;
class OmTextInputField;
class OmToggleSwitch;
class WeekdayButton;
template <class T> class OmDropdownButton;

// One event of a schedule, new or stored: the scene it calls, and either a time of day on chosen weekdays
// or sunrise or sunset shifted by an offset inside an optional window. Save writes it into the schedule
// and keeps the page open.
class EventConfigurationPage : public QWidget
{
    Q_OBJECT
public:
    EventConfigurationPage(
        domain::Schedule schedule, std::optional<domain::ScheduleEntry> entry, QWidget* parent = nullptr);

    OmButton* saveButton() const { return m_save; }
    OmDropdownButton<app::ScheduleEventType>* typeDropdown() const { return m_type; }
    OmTextInputField* sceneField() const { return m_scene; }
    OmTextInputField* offsetField() const { return m_offset; }
    OmTextInputField* timeField(app::TimeConfigurationType type) const { return m_times.value(type); }

    QCoro::Task<> save();
    QCoro::Task<> chooseScene();
    QCoro::Task<> chooseTime(app::TimeConfigurationType type);
    // Sunrise and sunset need the controller's position: asks for it, and falls back to a time of day when
    // the controller still holds none.
    QCoro::Task<> askForLocation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* typeAndScene();
    void render(const app::EventConfigurationState& state);
    void buildSection(app::ScheduleEventType type);
    QWidget* timeRow();
    QWidget* offsetRow();
    QWidget* windowRow(app::TimeConfigurationType type);
    QWidget* weekdaysRow();
    OmTextInputField* timeFieldFor(app::TimeConfigurationType type);
    void offsetTyped(const QString& text);
    void offsetDone(const QString& text);
    std::shared_ptr<app::EventConfigurationCubit> editor() const;

    domain::Schedule m_schedule;
    std::optional<domain::ScheduleEntry> m_entry;
    bool m_watching = false;
    bool m_askingForLocation = false;
    std::optional<app::ScheduleEventType> m_builtType;
    OmButton* m_save = nullptr;
    OmDropdownButton<app::ScheduleEventType>* m_type = nullptr;
    OmTextInputField* m_scene = nullptr;
    OmTextInputField* m_offset = nullptr;
    QMap<app::TimeConfigurationType, OmTextInputField*> m_times;
    QMap<app::TimeConfigurationType, OmToggleSwitch*> m_windowSwitches;
    QMap<app::TimeConfigurationType, EnabledArea*> m_windowFields;
    QList<WeekdayButton*> m_days;
    QVBoxLayout* m_sectionLayout = nullptr;
    QWidget* m_section = nullptr;
};

} // namespace ui
