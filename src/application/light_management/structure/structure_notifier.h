#pragma once

#include "application/light_management/structure/structure_state.h"
#include "misc/disposable_state_notifier.h"

namespace app {

// The floor and room the session's floor plans follow; one per controller session. The state holders
// that choose the floor set it; floor-plan services listen to it.
class StructureNotifier : public foundation::DisposableStateNotifier<StructureState>
{
public:
    StructureNotifier()
        : foundation::DisposableStateNotifier<StructureState>(StructureState {})
    {
    }
};

} // namespace app
