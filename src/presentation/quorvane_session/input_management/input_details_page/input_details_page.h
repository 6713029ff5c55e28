#pragma once

#include "application/light_management/event_management/event_management_state.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "presentation/utils/routes/page_focus.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class EventManagementCubit;
class GetPhysicalDevicesCubit;
class InputAssignmentCubit;
class InputAssignmentFailure;
} // namespace app

namespace ui {

class OmAppBarTitle;

// One input device with its inputs (the buttons of a coupler, the functions of a sensor), which show live
// whether they are pressed; the selected input's configuration stands beside the list on wide windows and
// opens as a page of its own on phones. The live events stay subscribed while the page is shown and for
// 500 ms after it was left, so a quick return keeps them.
class InputDetailsPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    InputDetailsPage(domain::PhysicalDeviceValue device, std::shared_ptr<app::EventManagementCubit> events,
        std::optional<domain::BasicSwitch> selectedDevice, QWidget* parent = nullptr);
    ~InputDetailsPage() override;

    void pageFocusGained() override;
    void pageFocusLost() override;

    // The inputs in list order: push-buttons by name, light sensors before the other sensors.
    static QList<domain::LogicalDeviceValue> sortedInputs(QList<domain::LogicalDeviceValue> inputs);

    const QList<domain::LogicalDeviceValue>& inputs() const { return m_inputs; }
    const QSet<QString>& pressed() const { return m_pressed; }
    bool isPhone() const { return m_phone; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    QWidget* buildAppBar();
    void follow(const app::UpdateStatePtr<domain::Group>& state);
    void recoverFrom(const app::InputAssignmentFailure& failure);
    void takeInEvent(const app::EventManagementState& state);
    void renderTitle();
    void renderList();
    QWidget* entry(qsizetype index, const domain::LogicalDeviceValue& input);
    void tapped(const domain::LogicalDeviceValue& input);
    void openSettings(const domain::LogicalDeviceValue& input);
    void openMenu();
    void leaveEventsLater();

    domain::PhysicalDeviceValue m_device;
    std::shared_ptr<app::EventManagementCubit> m_events;
    std::optional<domain::BasicSwitch> m_routeSelection;
    // Stands for the page among the event holder's listeners, also for the 500 ms after the page has gone.
    std::shared_ptr<QObject> m_listenerKey = std::make_shared<QObject>();
    std::shared_ptr<app::InputAssignmentCubit> m_assignment;
    std::shared_ptr<app::GetPhysicalDevicesCubit> m_physical;
    bool m_built = false;
    bool m_phone = false;
    bool m_firstFocus = true;
    bool m_loading = false;
    // A reading of the inputs has succeeded: only then does an empty list mean a device without inputs.
    bool m_inputsRead = false;
    int m_visibility = 0;
    QList<domain::LogicalDeviceValue> m_inputs;
    std::optional<domain::LogicalDeviceValue> m_selected;
    // The inputs are being read again after a failure.
    bool m_rereading = false;
    QSet<QString> m_pressed;
    OmAppBarTitle* m_title = nullptr;
    QWidget* m_menuAction = nullptr;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_listContent = nullptr;
};

} // namespace ui
