#pragma once

#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_parameter/brightness_type.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "support/light_management/logged_in_fixture.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace ui {
class AppRouter;
class RouterView;
} // namespace ui

namespace test::light_management {

// The kit's session pieces in a logged-in session over the realistic installation with its groups and
// scenes, where the group "g1" Office stands at DALI level 175 (54 % perceived brightness) and the room "r3"
// of the floor "f2" has no outline; a shown window in the light theme with a column for the widgets under
// test.
class SessionKitFixture : public LoggedInFixture
{
protected:
    SessionKitFixture();
    ~SessionKitFixture() override;

    void SetUp() override;
    void installInstallation() override;

    // The group and scene as the real repositories read them from the controller.
    domain::Group group(const char* id);
    domain::LightScene scene(const char* id);

    template <class W> W* add(W* widget)
    {
        column->addWidget(widget);
        settleLayout();
        return widget;
    }
    template <class W = QWidget> W* find(const QString& objectName, QWidget* within = nullptr) const
    {
        return (within ? within : window.get())->findChild<W*>(objectName);
    }
    // What the session's pages stand in: the login, a structure filter of the session and the registry
    // provided on the window, and a router whose session shows the inputs tab.
    void provideSession();
    ui::RouterView* inputsRouter() const;
    QWidget* inputsPage() const;

    static void settleLayout();
    // A click in the middle of `widget`, and a press held past the press-and-hold time.
    static void tap(QWidget* widget);
    static void longPress(QWidget* widget);

    // Set before SetUp: false puts the installation on the controller without groups and scenes.
    bool withGroupsAndScenes = true;
    std::unique_ptr<QWidget> window;
    QVBoxLayout* column = nullptr;
    std::shared_ptr<app::StructureFilterCubit> filter;
    std::unique_ptr<ui::AppRouter> router;
    ui::RouterView* root = nullptr;

private:
    domain::BrightnessType m_previousType;
};

} // namespace test::light_management
