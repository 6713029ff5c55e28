#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

// A menu entry's action that closes the menu first (the menu is the topmost route while its entry is
// tapped) and then acts, while the page the menu opened over still exists.
std::function<void()> closingMenuFirst(QPointer<QWidget> page, std::function<void()> action);

// Pushes `route` onto the router of the page.
void pushOnPageRouter(const QPointer<QWidget>& page, const QString& route);

} // namespace ui
