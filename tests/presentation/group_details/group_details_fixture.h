#pragma once

#include "presentation/quorvane_session/input_management/group_details_page/group_details_page.h"
#include "support/ui/screen/screen_fixture.h"

#include <QPoint>
#include <QStringList>

#include <optional>
#include <utility>

namespace ui {
class AssignGroupTile;
class GroupDetailsLightSection;
class RouterView;
} // namespace ui

namespace test {

// A logged-in session over the demo controller (luminaires in no group: tunable white "dv1", dimmable
// "dl1" and "l3", switchable "dl2", emergency "l4"), on the inputs tab with the group details page pushed
// there.
class GroupDetailsFixture : public ScreenFixture
{
protected:
    explicit GroupDetailsFixture(double timeScale = 0.05);

    // Lets the identifications still on their way end before the registry goes.
    void TearDown() override;
    // Logs in and shows the inputs tab once its groups tab has read the luminaires.
    void openInputsTab();
    // The page of that group, or of the unassigned luminaires without an id.
    void openGroupPage(const std::optional<QString>& groupId);
    ui::GroupDetailsPage* page() const;
    ui::RouterView* inputsRouter() const;
    QStringList inputsStack() const;

    ui::GroupDetailsLightSection* sectionOf(ui::DeviceTileType type) const;
    // The light ids each shown section holds, captions first: "Dimmable luminaires: l3".
    QStringList shownSections() const;
    QStringList selectedIds() const;
    ui::AssignGroupTile* target(const QString& name) const;
    QWidget* lightTile(const QString& lightId) const;

    void settle(int ms = 100) const;
    // Requests since `mark` whose "METHOD path" contains `part`.
    QStringList requestsWith(qsizetype mark, const QString& part) const;
};

} // namespace test
