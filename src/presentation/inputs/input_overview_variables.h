#pragma once

namespace ui {

// What the inputs overview is asked to do the next time it is shown; one instance in the registry.
class InputOverviewVariables
{
public:
    // Show the first tab (the luminaire groups) instead of the one shown last.
    bool jumpToFirstTab = false;
};

} // namespace ui
