#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

class ExpandArrow;
class OmIconButton;
class OmLabel;

// The row of a building, floor or room in the building tree: the expand arrow at the row's depth, the name
// and the menu button at the right. A click on the row (not on the button) expands or collapses it when it
// has children.
class StructureEntryHeader : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString name;
        int depth = 0;
        bool hasChildren = false;
        bool expanded = false;
        // The theme's text colour when none is given.
        bool inPrimaryColour = false;
        std::function<void(bool expanded)> onToggle;
        std::function<void()> onMenu;
    };

    explicit StructureEntryHeader(Options options, QWidget* parent = nullptr);

    OmLabel* nameLabel() const { return m_name; }
    ExpandArrow* arrow() const { return m_arrow; }
    // For a row that stays while what it shows changes.
    void setName(const QString& name);
    void setHasChildren(bool hasChildren);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ExpandArrow* m_arrow;
    OmLabel* m_name;
    OmIconButton* m_menu;
    std::function<void(bool)> m_onToggle;
    bool m_pressed = false;
};

} // namespace ui
