#pragma once

#include <QWidget>

namespace ui {

class InactiveVeil;

// Wraps a part of a form that can be switched off: then drawn at the inactive opacity and taking no input
// anywhere inside.
class EnabledArea : public QWidget
{
    Q_OBJECT
public:
    explicit EnabledArea(QWidget* child, QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child;
    InactiveVeil* m_veil;
    bool m_active = true;
};

} // namespace ui
