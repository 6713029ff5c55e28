#pragma once

#include <QScrollArea>

namespace ui {

// A vertical scroll area without frame or background of its own around content as wide as the area.
class OmPlainScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit OmPlainScrollArea(QWidget* content, QWidget* parent = nullptr);
};

} // namespace ui
