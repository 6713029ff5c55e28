#pragma once

#include "application/light_management/selection_cubits/selection_cubit.h"
#include "application/light_management/utils/autoplay_update_index.h"
#include "domain/light_management/logical_device/light.h"

namespace app {

// The lights of a group selected on its details page. Autoplay walks a cursor through the group's lights,
// selecting one at a time, while the user assigns them one after another.
class SelectedLightsCubit : public SelectionCubit<domain::Light>
{
public:
    // A choice of the user ends autoplay; the selection made so far stays.
    void select(const Items& items) override;
    void deselect(const Items& items) override;
    void clearSelection() override;

    // Switching on starts at the first light; with no lights it is ignored.
    void setAutoplay(bool on);
    // Moves the cursor and selects the light there alone; steps wrap around and are ignored with no lights.
    void autoplayUpdateIndex(AutoplayUpdateIndex step);
    // The lights autoplay walks through, in the order given, each once.
    void updateLights(
        const Items& tunableWhite, const Items& dimmable, const Items& onOff, const Items& emergency);
    // The group's lights were reloaded after an assignment: the cursor now points at the light that
    // followed the assigned one (or the first, past the end); with no lights left autoplay ends.
    void lightAssignedSuccessful();

    bool autoplayActive() const { return m_autoplayActive; }
    int autoplayIndex() const { return m_autoplayIndex; }
    const Items& lights() const { return m_lights; }

private:
    void selectLightAtCursor();

    bool m_autoplayActive = false;
    int m_autoplayIndex = 0;
    Items m_lights;
};

} // namespace app
