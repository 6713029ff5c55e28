#pragma once

#include <QPointer>

class QWidget;

namespace ui {

class OmLoadingOverlay;

// A share in the loading overlay of a window: the overlay shows while any hold of it lives. A hold keeps
// the overlay itself, not the page that took it, so work that outlives its page (a dialog's callback that
// closes the page, a save that leaves it) still takes the overlay away when it ends or fails.
class OmLoadingHold
{
public:
    OmLoadingHold() = default;
    // Shows the overlay of the context's window.
    explicit OmLoadingHold(QWidget* context);
    ~OmLoadingHold();
    OmLoadingHold(OmLoadingHold&& other) noexcept;
    OmLoadingHold& operator=(OmLoadingHold&& other) noexcept;
    OmLoadingHold(const OmLoadingHold&) = delete;
    OmLoadingHold& operator=(const OmLoadingHold&) = delete;

    // Lets go before the hold ends; the overlay goes once no other hold keeps it.
    void release();
    bool isHeld() const { return !m_overlay.isNull(); }

private:
    QPointer<OmLoadingOverlay> m_overlay;
};

} // namespace ui
