#pragma once

#include "domain/light_management/schedule/weekday.h"

#include <QAbstractButton>

namespace ui {

// A round day button of the event editor: outlined in the primary colour, filled with it when chosen.
class WeekdayButton : public QAbstractButton
{
    Q_OBJECT
public:
    WeekdayButton(domain::Weekday day, const QString& label, QWidget* parent = nullptr);

    domain::Weekday day() const { return m_day; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    domain::Weekday m_day;
    bool m_chosen = false;
};

} // namespace ui
