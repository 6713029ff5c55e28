#pragma once

#include <QComboBox>
#include <functional>
#include <optional>

namespace ui {

// The untyped part of the dropdown: a combo box in the kit's look (text style, sharp arrow, underline).
class OmDropdownButtonBase : public QComboBox
{
    Q_OBJECT
public:
    bool showsUnderline() const { return m_showUnderline; }
    void showPopup() override;

protected:
    OmDropdownButtonBase(
        const QString& hint, bool showUnderline, bool isExpanded, bool isEnabled, QWidget* parent);
    virtual void chosen(int index) = 0;

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    // The popup list in the kit's look. Made at the first opening: the list, its frame and its style sheet
    // cost a page that shows dropdowns noticeable time, and most dropdowns are never opened.
    void stylePopup();

    QString m_hint;
    bool m_showUnderline;
    bool m_popupStyled = false;
    bool m_settingUp = false;
};

template <class T> class OmDropdownButton : public OmDropdownButtonBase
{
public:
    using Items = QList<std::pair<QString, T>>;

    OmDropdownButton(std::optional<T> value, std::function<void(T)> onChanged, Items items,
        const QString& hint = {}, bool showUnderline = false, bool isExpanded = false, bool isEnabled = true,
        QWidget* parent = nullptr)
        : OmDropdownButtonBase(hint, showUnderline, isExpanded, isEnabled, parent)
        , m_onChanged(std::move(onChanged))
        , m_items(std::move(items))
    {
        for (const auto& item : m_items)
            addItem(item.first);
        setValue(value);
    }

    std::optional<T> value() const { return m_value; }

    // The owner's value wins whenever it sets one.
    void setValue(std::optional<T> value)
    {
        m_value = std::move(value);
        setCurrentIndex(indexOf(m_value));
    }

protected:
    void chosen(int index) override
    {
        if (index < 0 || index >= m_items.size())
            return;
        const T choice = m_items[index].second;
        if (m_onChanged)
            m_onChanged(choice);
        m_value = choice;
        setCurrentIndex(index);
    }

private:
    int indexOf(const std::optional<T>& value) const
    {
        if (value)
            for (qsizetype i = 0; i < m_items.size(); ++i)
                if (m_items[i].second == *value)
                    return static_cast<int>(i);
        return -1;
    }

    std::function<void(T)> m_onChanged;
    Items m_items;
    std::optional<T> m_value;
};

} // namespace ui
