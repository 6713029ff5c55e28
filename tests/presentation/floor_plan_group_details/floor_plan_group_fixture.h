#pragma once

#include "application/light_management/group_management/floor_plan_details_sheet_state.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_group_details_page.h"
#include "support/ui/screen/screen_fixture.h"

#include <QPoint>
#include <QStringList>

#include <memory>

namespace app {
class FloorPlanDetailsSheetCubit;
}

namespace ui {
class FloorPlanRenderer;
class OmSnappingSheet;
class RouterView;
} // namespace ui

namespace test {

// A logged-in session over the demo controller of the apex line, on the inputs tab with the ground floor in
// the structure filter. The office group (g1, no colour of its own) holds the luminaire dl2 ("desk"); the
// luminaire dl1 of no group ("store") hangs beside the multi-sensor of no group ("multi": daylight ms1,
// presence ms2).
class FloorPlanGroupFixture : public ScreenFixture
{
protected:
    FloorPlanGroupFixture();

    void TearDown() override;
    // The demo installation with the office group and the luminaire of no group described above; a test
    // that needs more calls this first.
    virtual void installInstallation();
    // Logs in and opens the floor-plan page of that group as the inputs tab does.
    void openPage(const QString& groupId);
    ui::FloorPlanGroupDetailsPage* page() const;
    ui::RouterView* inputsRouter() const;
    QStringList inputsStack() const;
    std::shared_ptr<app::FloorPlanDetailsSheetCubit> sheetHolder() const;
    const app::FloorPlanDetailsSheetState& sheetState() const;
    ui::OmSnappingSheet* surface() const;
    ui::FloorPlanRenderer* renderer() const;

    // Where the plan draws the position, in the renderer's coordinates.
    QPoint planPoint(const QString& positionId) const;
    // Presses at `from`, moves in steps to where `to` was at the press and releases there.
    static void drag(QWidget* widget, QPoint from, QPoint to);
    // The rectangle around both positions, drawn with the mouse.
    void dragRectangleAround(const QString& firstId, const QString& secondId);
    void clickHandle();
    void tap(QWidget* widget) const;
    void settle(int ms = 150) const;

    // The sheet's counts as "luminaires 2 ( +1 ) | sensors 1 | push-buttons 0".
    QStringList shownCounts() const;
    QString collapsedTitle() const;
    bool buttonShown(const char* key) const;
    bool acceptEnabled() const;
    // Requests since `mark` that write, as "METHOD path body".
    QStringList writesSince(qsizetype mark) const;
    // The group and sensor group membership writes since `mark` in order, batched or not: "add dl1",
    // "remove dl2".
    QStringList memberWrites(qsizetype mark) const;
};

} // namespace test
