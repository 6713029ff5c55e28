#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// The buttons under the floor plan's details sheet: "Device selection" starts the selection; while it
// runs, Cancel ends it and Accept, offered once something is selected or unticked, adopts it.
class FloorPlanSheetButtonRow : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void()> onStart;
        std::function<void()> onCancel;
        std::function<void()> onAccept;
    };

    explicit FloorPlanSheetButtonRow(Hooks hooks, QWidget* parent = nullptr);

    void render(bool selectionActive, bool devicesSelected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void clear();

    Hooks m_hooks;
    // The buttons shown for the last render, to rebuild only on a change.
    int m_shown = -1;
};

} // namespace ui
