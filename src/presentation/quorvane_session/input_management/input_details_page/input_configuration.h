#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/switch_function.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace app {
class InputAssignmentCubit;
}

namespace ui {

class AssignedOutputSection;

// What the input selected in the session's assignment holder does: a push-button's function and the groups
// or scenes it acts on, a sensor's groups. It keeps the last picture while a change runs and after one
// failed.
class InputConfiguration : public QWidget
{
    Q_OBJECT
public:
    explicit InputConfiguration(QWidget* parent);

    // The groups a push-button with that function may act on (any group for a sensor, none given).
    static QList<domain::Group> offeredGroups(
        const QList<domain::Group>& possible, std::optional<domain::SwitchFunction> function);

    bool isLoading() const { return m_loading; }

private:
    void follow(const app::UpdateStatePtr<domain::Group>& state);
    void render();
    QWidget* functionPart();

    std::shared_ptr<app::InputAssignmentCubit> m_assignment;
    bool m_loading = false;
    std::optional<domain::LogicalDeviceValue> m_selected;
    std::optional<domain::SwitchFunction> m_function;
    QList<domain::Group> m_groups;
    QList<domain::LightScene> m_scenes;
    QList<domain::Group> m_possibleGroups;
    QVBoxLayout* m_layout;
    QWidget* m_functionPart = nullptr;
    AssignedOutputSection* m_outputs = nullptr;
};

} // namespace ui
