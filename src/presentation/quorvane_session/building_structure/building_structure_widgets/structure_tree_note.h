#pragma once

#include <QWidget>

namespace ui {

// "No further structural elements available", indented to the depth of the missing children.
class StructureTreeNote : public QWidget
{
    Q_OBJECT
public:
    explicit StructureTreeNote(int depth, QWidget* parent = nullptr);
};

} // namespace ui
