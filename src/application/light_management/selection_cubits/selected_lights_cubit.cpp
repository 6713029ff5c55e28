#include "application/light_management/selection_cubits/selected_lights_cubit.h"

namespace app {

void SelectedLightsCubit::select(const Items& items)
{
    setAutoplay(false);
    SelectionCubit::select(items);
}

void SelectedLightsCubit::deselect(const Items& items)
{
    setAutoplay(false);
    SelectionCubit::deselect(items);
}

void SelectedLightsCubit::clearSelection()
{
    setAutoplay(false);
    SelectionCubit::clearSelection();
}

void SelectedLightsCubit::setAutoplay(bool on)
{
    if (on && !m_autoplayActive && !m_lights.isEmpty()) {
        m_autoplayActive = true;
        autoplayUpdateIndex(AutoplayUpdateIndex::zero);
    } else if (!on && m_autoplayActive) {
        m_autoplayActive = false;
    }
}

void SelectedLightsCubit::autoplayUpdateIndex(AutoplayUpdateIndex step)
{
    const int count = static_cast<int>(m_lights.size());
    if (count == 0)
        return;
    switch (step) {
    case AutoplayUpdateIndex::zero:
        m_autoplayIndex = 0;
        break;
    case AutoplayUpdateIndex::next:
        m_autoplayIndex = (m_autoplayIndex + 1) % count;
        break;
    case AutoplayUpdateIndex::prev:
        // Mathematical modulo: from the first light one back is the last.
        m_autoplayIndex = ((m_autoplayIndex - 1) % count + count) % count;
        break;
    }
    selectLightAtCursor();
}

void SelectedLightsCubit::updateLights(
    const Items& tunableWhite, const Items& dimmable, const Items& onOff, const Items& emergency)
{
    Items lights;
    for (const Items* part : { &tunableWhite, &dimmable, &onOff, &emergency }) {
        for (const domain::Light& light : *part)
            lights.insert(light);
    }
    m_lights = std::move(lights);
}

void SelectedLightsCubit::lightAssignedSuccessful()
{
    if (m_autoplayActive && !m_lights.isEmpty()) {
        if (m_autoplayIndex > static_cast<int>(m_lights.size()) - 1)
            m_autoplayIndex = 0;
        selectLightAtCursor();
    }
    if (m_lights.isEmpty()) {
        m_autoplayActive = false;
        SelectionCubit::clearSelection();
    }
}

void SelectedLightsCubit::selectLightAtCursor()
{
    changeSelection(Items { m_lights.values().at(static_cast<std::size_t>(m_autoplayIndex)) });
}

} // namespace app
