#pragma once

#include "foundation/state/dispose_handler.h"
#include "foundation/state/value_notifier.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace ui {

class OmSegmentedButtonBase;

// The switch between the floor-plan view ("Plan") and the list view ("Logical") of the structure filter.
// It always shows its owner's value; a choice goes to `onChanged` first and then up the view tree as a
// StructureFilterNotification.
class FloorPlanToggleButton : public QWidget
{
    Q_OBJECT
public:
    FloorPlanToggleButton(std::shared_ptr<foundation::ValueNotifier<bool>> isFloorPlanVisible,
        std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    ~FloorPlanToggleButton() override;

    OmSegmentedButtonBase* control() const { return m_control; }

private:
    void rebuild(bool isFloorPlanVisible);
    void chosen(bool isFloorPlanVisible);

    std::function<void(bool)> m_onChanged;
    OmSegmentedButtonBase* m_control = nullptr;
    std::optional<foundation::DisposeHandler> m_listener;
};

} // namespace ui
