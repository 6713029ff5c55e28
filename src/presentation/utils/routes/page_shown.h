#pragma once

class QWidget;

namespace ui {

// Whether the user sees the page that holds `widget`: it exists, is visible, and its page is the top page of
// the nearest router (another page pushed over it hides it).
bool isPageShown(const QWidget* widget);

} // namespace ui
