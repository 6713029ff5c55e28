#pragma once

#include "presentation/utils/om_widgets/dialogs/om_selection_option.h"

#include <QList>
#include <QWidget>

namespace ui {

class OmRadioButtonBase;
class OmValueDialog;

// The options of a selection dialog as a column of radio rows ("SelectionOption_" + position); choosing
// one sets the dialog's value. Up and Down move between the rows, Space chooses, Enter reaches the dialog.
class OmSelectionContent : public QWidget
{
    Q_OBJECT
public:
    OmSelectionContent(
        const QList<OmSelectionOption>& options, OmValueDialog* holder, QWidget* parent = nullptr);

    // The label width of a row: 0.6 of the window width on phones, of the dialog width otherwise.
    static double rowWidth(QSizeF window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QList<OmRadioButtonBase*> m_rows;
};

} // namespace ui
