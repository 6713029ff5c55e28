#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// A gate in front of the dashboard: an empty box while closed; the first opening builds what stands behind
// it, which then stays (a gate that closes again only hides it).
class DashboardGate : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    DashboardGate(Builder child, QWidget* parent);

    bool isOpen() const { return m_open; }

protected:
    void setOpen(bool open);

private:
    Builder m_builder;
    QWidget* m_child = nullptr;
    bool m_open = false;
};

} // namespace ui
