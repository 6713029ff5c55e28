#pragma once

#include <QWidget>
#include <functional>

namespace ui {

class OmCheckBoxView;

// A check box that keeps its own state after creation: a tap flips it, redraws, then reports it.
class OmCheckBox : public QWidget
{
    Q_OBJECT
public:
    OmCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

    bool isChecked() const { return m_checked; }
    OmCheckBoxView* view() const { return m_view; }
    void toggle();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_checked;
    std::function<void(bool)> m_onChanged;
    OmCheckBoxView* m_view;
};

} // namespace ui
