#pragma once

#include <QWidget>

namespace ui {

// Children of one width in runs as wide as the widget allows, each run centred, with the same spacing
// between children and between runs; as high as its runs.
class CenteredWrap : public QWidget
{
    Q_OBJECT
public:
    CenteredWrap(
        const QList<QWidget*>& children, double childWidth, double spacing, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    double childWidth() const { return m_childWidth; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int perRun(int width) const;
    int rowHeight() const;
    void place();

    QList<QWidget*> m_children;
    double m_childWidth;
    double m_spacing;
};

} // namespace ui
