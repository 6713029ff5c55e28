#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// Stands in for the rows at the end of a long list that are not built yet, as high as they would be, so that
// the scroll bar knows the whole list. Once any of it is painted (scrolled to, the window grown, rows above
// it gone), it asks for as many rows as reach the bottom of what is seen, in the next turn of the event loop.
class UnbuiltRows : public QWidget
{
    Q_OBJECT
public:
    // Builds the next `count` rows, in front of this one.
    using Build = std::function<void(qsizetype count)>;

    UnbuiltRows(qsizetype count, int rowHeight, Build build, QWidget* parent = nullptr);

    qsizetype count() const { return m_count; }
    int rowHeight() const { return m_rowHeight; }
    // Fewer rows wait: the others were built in front of it. With none left it hides.
    void setCount(qsizetype count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qsizetype m_count = 0;
    int m_rowHeight;
    Build m_build;
    qsizetype m_asked = 0;
};

} // namespace ui
