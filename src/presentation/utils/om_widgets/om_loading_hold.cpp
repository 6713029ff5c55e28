#include "presentation/utils/om_widgets/om_loading_hold.h"

#include "presentation/utils/om_widgets/om_loading_overlay.h"

#include <utility>

namespace ui {

OmLoadingHold::OmLoadingHold(QWidget* context)
    : m_overlay(OmLoadingOverlay::of(context))
{
    m_overlay->addHold();
}

OmLoadingHold::~OmLoadingHold()
{
    release();
}

OmLoadingHold::OmLoadingHold(OmLoadingHold&& other) noexcept
    : m_overlay(std::exchange(other.m_overlay, nullptr))
{
}

OmLoadingHold& OmLoadingHold::operator=(OmLoadingHold&& other) noexcept
{
    if (this != &other) {
        release();
        m_overlay = std::exchange(other.m_overlay, nullptr);
    }
    return *this;
}

void OmLoadingHold::release()
{
    if (OmLoadingOverlay* overlay = std::exchange(m_overlay, nullptr))
        overlay->dropHold();
}

} // namespace ui
