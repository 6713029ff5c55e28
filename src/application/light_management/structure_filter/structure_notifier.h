#pragma once

#include "application/light_management/structure_filter/structure_state.h"
#include "misc/disposable_state_notifier.h"

namespace app {

// The floor and room the session's floor plans follow; one per controller session. The structure filter
// sets it; floor-plan services and the device assignments listen to it. A state equal to the current one
// is not published again.
class StructureNotifier : public foundation::DisposableStateNotifier<StructureState>
{
public:
    StructureNotifier()
        : foundation::DisposableStateNotifier<StructureState>(StructureState {})
    {
    }

    void update(QString floorId, QString focusedId, bool isFloorPlanMode)
    {
        publish(StructureState { std::move(floorId), std::move(focusedId), isFloorPlanMode });
    }

    // Floor and focus stay.
    void setFloorPlanMode(bool isFloorPlanMode)
    {
        StructureState next = value();
        next.isFloorPlanMode = isFloorPlanMode;
        publish(std::move(next));
    }

    void reset() { update(QString(), QString(), false); }

private:
    void publish(StructureState next)
    {
        if (next != value())
            setValue(std::move(next));
    }
};

} // namespace app
