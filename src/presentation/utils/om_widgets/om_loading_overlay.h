#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

class OmLoadingIndicator;

// The global loading overlay: covers the whole window, routes and dialogs included, with the loading
// indicator, and takes every click and key while shown. It appears and goes at once, without a fade. Work
// that waits takes an OmLoadingHold: the overlay shows while holds live; opening a dialog hides it until
// the next hold.
class OmLoadingOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit OmLoadingOverlay(QWidget* parent = nullptr);

    // The overlay of the context's window.
    static OmLoadingOverlay* of(QWidget* context);
    static void show(QWidget* context) { of(context)->showOverlay(); }
    static void hide(QWidget* context) { of(context)->hideOverlay(); }
    static bool isVisibleIn(QWidget* context) { return of(context)->isShown(); }

    void showOverlay();
    void hideOverlay();
    bool isShown() const { return m_shown; }
    int holds() const { return m_holds; }
    // Where the keyboard goes when the overlay hides, instead of where it was when it showed.
    void returnFocusTo(QWidget* widget) { m_focusBefore = widget; }
    OmLoadingIndicator* indicator() const { return m_indicator; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class OmLoadingHold;
    void addHold();
    void dropHold();

    OmLoadingIndicator* m_indicator;
    QPointer<QWidget> m_focusBefore;
    bool m_shown = false;
    int m_holds = 0;
};

} // namespace ui
