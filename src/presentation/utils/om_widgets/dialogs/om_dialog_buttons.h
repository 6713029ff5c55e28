#pragma once

#include <QList>
#include <QWidget>

namespace ui {

// The foot of a dialog: an optional child, then the buttons in one centred row. A null entry in the
// buttons stands for a flexible space (it pushes the buttons around it to the row's ends).
class OmDialogButtons : public QWidget
{
    Q_OBJECT
public:
    OmDialogButtons(QWidget* child, const QList<QWidget*>& buttons, QWidget* parent = nullptr);
};

} // namespace ui
