#pragma once

#include "presentation/utils/styles/om_color.h"

#include <QWidget>

#include <optional>

namespace ui {

// The arrow before a tree row, in a colour role of the theme (its text colour when none is given): indents by
// its depth and, when the row has children, points down while the row is expanded and right while it is
// collapsed; a row without children gets the indentation alone.
class ExpandArrow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int iconSize = 20;

    ExpandArrow(int depth, bool hasChildren, bool expanded, std::optional<SchemeColor> color = std::nullopt,
        QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    bool showsArrow() const { return m_hasChildren; }
    void setExpanded(bool expanded);
    void setHasChildren(bool hasChildren);
    // 15 units on phones, 30 elsewhere.
    static int indentationStep(const QWidget* context);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_depth;
    bool m_hasChildren;
    bool m_expanded;
    std::optional<SchemeColor> m_color;
};

} // namespace ui
