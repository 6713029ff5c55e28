#pragma once

#include "misc/time.h"
#include "presentation/utils/om_widgets/dialogs/om_value_dialog.h"

class QSpinBox;

namespace ui {

// Our 24-hour time picker: hour and minute, starting at the given time. Enter confirms with the time as
// minutes of the day, Escape cancels.
class TimePickerDialog : public OmValueDialog
{
    Q_OBJECT
public:
    explicit TimePickerDialog(foundation::Time start, QWidget* parent = nullptr);

    QSpinBox* hourBox() const { return m_hour; }
    QSpinBox* minuteBox() const { return m_minute; }
    static foundation::Time timeOf(int minutesOfDay) { return { minutesOfDay / 60, minutesOfDay % 60 }; }

private:
    void changed();

    QSpinBox* m_hour = nullptr;
    QSpinBox* m_minute = nullptr;
};

} // namespace ui
