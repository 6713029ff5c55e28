#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

class OmLabel;

// The untyped part of the radio button: a round mark and a label of up to two lines; both choose it.
class OmRadioButtonBase : public QWidget
{
    Q_OBJECT
public:
    bool isSelected() const { return m_selected; }
    OmLabel* label() const { return m_label; }
    void choose();

protected:
    OmRadioButtonBase(const QString& label, bool selected, std::optional<double> labelWidth, QWidget* parent);
    virtual void chosen() = 0;

    void setSelected(bool selected);
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_selected;
    OmLabel* m_label;
};

template <class T> class OmRadioButton : public OmRadioButtonBase
{
public:
    OmRadioButton(T value, T groupValue, const QString& label, std::function<void(T)> onChanged,
        std::optional<double> labelWidth = std::nullopt, QWidget* parent = nullptr)
        : OmRadioButtonBase(label, value == groupValue, labelWidth, parent)
        , m_value(std::move(value))
        , m_onChanged(std::move(onChanged))
    {
    }

    // The owner shows a new selected value of the group.
    void setGroupValue(const T& groupValue) { setSelected(m_value == groupValue); }

protected:
    void chosen() override
    {
        if (m_onChanged)
            m_onChanged(m_value);
    }

private:
    T m_value;
    std::function<void(T)> m_onChanged;
};

} // namespace ui
