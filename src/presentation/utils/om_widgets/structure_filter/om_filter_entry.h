#pragma once

#include <QWidget>

namespace ui {

// The filter icon beside the word "Filter": the title of the structure filter's expansion tile.
class OmFilterEntry : public QWidget
{
    Q_OBJECT
public:
    explicit OmFilterEntry(QWidget* parent = nullptr);
};

} // namespace ui
