#pragma once

#include <QWidget>

namespace ui {

class OmTextIconButton;

// The button that opens the structure filter side sheet: the filter icon with the word "Filter", the word
// left out on phones.
class OmFilterButton : public QWidget
{
    Q_OBJECT
public:
    OmFilterButton(bool showViewToggle, bool isGroupsPage, QWidget* parent = nullptr);

    OmTextIconButton* button() const { return m_button; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(bool withLabel);

    bool m_showViewToggle;
    bool m_isGroupsPage;
    OmTextIconButton* m_button = nullptr;
};

} // namespace ui
