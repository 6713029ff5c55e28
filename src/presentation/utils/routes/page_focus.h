#pragma once

namespace ui {

// A page that wants to know whether the user sees it: another page was pushed over it or popped off it,
// or the window was hidden or shown again. The router tells the page on top of each stack.
class PageFocus
{
public:
    virtual ~PageFocus() = default;

    virtual void pageFocusGained() { }
    virtual void pageFocusLost() { }
};

} // namespace ui
