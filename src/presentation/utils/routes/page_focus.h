#pragma once

namespace ui {

// A page that wants to know whether the user sees it. A page has the focus while it is wholly visible in
// an unminimised window: another page or tab over it takes it away, and so does minimising or hiding the
// window; a dialog or side sheet over it, or another window taking the keyboard, does not. The routers
// tell the page on top of each stack; repeated news of the state the page is in already is dropped.
class PageFocus
{
public:
    virtual ~PageFocus() = default;

    bool hasPageFocus() const { return m_focused; }
    void setPageFocus(bool focused)
    {
        if (focused == m_focused)
            return;
        m_focused = focused;
        if (focused)
            pageFocusGained();
        else
            pageFocusLost();
    }

    virtual void pageFocusGained() { }
    virtual void pageFocusLost() { }

private:
    bool m_focused = false;
};

} // namespace ui
