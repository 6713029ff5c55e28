#pragma once

#include <QWidget>

namespace ui {

// A column of a top section taking `flexFactor` percent of the free height, a middle section at its own
// height and a bottom section taking the rest.
class OmSeparatedSections : public QWidget
{
    Q_OBJECT
public:
    OmSeparatedSections(QWidget* topSection, QWidget* middleSection, QWidget* bottomSection, int flexFactor,
        QWidget* parent = nullptr);

    int topStretch() const { return m_top; }

private:
    int m_top;
};

// Places its child at the vertical centre of the left or right edge.
class CenterLeft : public QWidget
{
    Q_OBJECT
public:
    explicit CenterLeft(QWidget* child, QWidget* parent = nullptr);
};

class CenterRight : public QWidget
{
    Q_OBJECT
public:
    explicit CenterRight(QWidget* child, QWidget* parent = nullptr);
};

} // namespace ui
