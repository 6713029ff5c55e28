#pragma once

class QWidget;

namespace foundation {
class ServiceLocator;
}

namespace ui {

// Makes the application's registry reachable from a widget subtree, so that a view can make the state
// holders the registry builds for it (the overlay layer of a window is a descendant of the window too).
class RegistryProvider
{
public:
    static void provide(QWidget& widget, foundation::ServiceLocator& registry);
    // The registry of the nearest ancestor that provides one; a view asking without one is wired wrongly.
    static foundation::ServiceLocator& of(const QWidget& widget);
};

} // namespace ui
