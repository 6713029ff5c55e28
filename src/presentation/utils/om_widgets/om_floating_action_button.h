#pragma once

#include <QAbstractButton>
#include <functional>

namespace ui {

// The round red action button with a white plus, the same in both themes.
class OmFloatingActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OmFloatingActionButton(std::function<void()> onPressed, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 56, 56 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onPressed;
};

} // namespace ui
