#pragma once

#include <QWidget>

namespace ui {

class OmLabel;

// One value of the import status report: label, value ("-" when empty; a tap shows it whole), and a
// green mark when the plan set it, a red one when it did not ("OK" / "Not set" beside it on tablets).
class StatusListTile : public QWidget
{
    Q_OBJECT
public:
    StatusListTile(const QString& label, const QString& value, bool tablet, QWidget* parent = nullptr);

    bool isSet() const { return !m_value.isEmpty(); }
    QString shownValue() const;
    QColor markColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_value;
    QWidget* m_mark;
};

} // namespace ui
