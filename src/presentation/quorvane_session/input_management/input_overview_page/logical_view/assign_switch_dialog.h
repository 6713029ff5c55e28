#pragma once

#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/event_management/event_management_state.h"
#include "domain/light_management/logical_device/basic_switch.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class EventManagementCubit;
class GetLogicalDevicesCubit;
} // namespace app

namespace ui {

class OmLabel;

// Assignment by press: asks the user to press and hold the push-button to assign and recognises it from
// the live events. One pressed push-button closes the dialog with it; two or more keep it open with a
// request to press only one.
class AssignSwitchDialog : public QWidget
{
    Q_OBJECT

public:
    using Recognised = std::function<void(const domain::BasicSwitch&)>;

    // Registers with `events` and reads the logical devices once; `onRecognised` hears the push-button
    // the dialog closes with.
    AssignSwitchDialog(std::shared_ptr<app::EventManagementCubit> events,
        std::shared_ptr<app::GetLogicalDevicesCubit> logical, Recognised onRecognised,
        QWidget* parent = nullptr);
    ~AssignSwitchDialog() override;

    // Opens the dialog over the context's window; the recognised push-button, none when dismissed.
    static QCoro::Task<std::optional<domain::BasicSwitch>> show(QWidget* context,
        std::shared_ptr<app::EventManagementCubit> events,
        std::shared_ptr<app::GetLogicalDevicesCubit> logical);

    const QSet<QString>& pressed() const { return m_pressed; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeInLogicalDevices(const app::GetLogicalDevicesState& state);
    void takeInEvent(const app::EventManagementState& state);
    void closeWhenRecognised();
    void render();
    QWidget* picture(bool tooMany) const;

    std::shared_ptr<app::EventManagementCubit> m_events;
    std::shared_ptr<app::GetLogicalDevicesCubit> m_logical;
    Recognised m_onRecognised;
    std::map<QString, domain::BasicSwitch> m_switches;
    QSet<QString> m_pressed;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    bool m_closing = false;
};

} // namespace ui
