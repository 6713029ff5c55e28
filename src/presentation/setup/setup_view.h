#pragma once

#include <QWidget>

namespace foundation {
class ServiceLocator;
}

namespace ui {

class AppRouter;
class RouterView;

// The application's root view: the one top-level window that every page lives in. It provides the
// application-wide state holders (each built from the registry when a page first reads it, kept for the
// run and closed at its end) and shows the router's root stack, which starts at the splash page. Where no
// page paints, the theme's page background shows.
class SetupView : public QWidget
{
    Q_OBJECT

public:
    explicit SetupView(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

    AppRouter& router() const { return *m_router; }
    RouterView& rootRouter() const { return *m_rootRouter; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void provideStateHolders(foundation::ServiceLocator& registry);

    AppRouter* m_router;
    RouterView* m_rootRouter;
};

} // namespace ui
