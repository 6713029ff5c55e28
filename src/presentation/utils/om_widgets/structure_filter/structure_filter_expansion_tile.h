#pragma once

#include <QWidget>

namespace ui {

class OmAppIcon;
class OmStructureFilterSideSheet;

// The structure filter in the header of a selection side sheet: "Filter" with an arrow; expanded, the
// compact filter sheet (a third of the window high) over the session's structure filter. Resetting there
// clears the filter and collapses the tile.
class StructureFilterExpansionTile : public QWidget
{
    Q_OBJECT
public:
    explicit StructureFilterExpansionTile(QWidget* parent = nullptr);

    bool isExpanded() const { return m_body != nullptr; }
    void setExpanded(bool expanded);
    OmStructureFilterSideSheet* sheet() const { return m_sheet; }

private:
    void expand();
    void collapse();

    OmAppIcon* m_arrow;
    QWidget* m_body = nullptr;
    OmStructureFilterSideSheet* m_sheet = nullptr;
};

} // namespace ui
