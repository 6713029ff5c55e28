#pragma once

#include <QWidget>
#include <functional>

namespace ui {

class OmTextIconButton;

// What an assigned-output section lists.
enum class AssignedEntitiesType { groups, scenes };

// The title of an assigned-output section with an add button at its right end; the button's "Select"
// label shows only beside the icon on larger screens and when asked for.
class OmAssignEntitiesHeader : public QWidget
{
    Q_OBJECT
public:
    OmAssignEntitiesHeader(AssignedEntitiesType type, std::function<void()> onAdd, bool showSelectText,
        QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();

    std::function<void()> m_onAdd;
    bool m_showSelectText;
    OmTextIconButton* m_button = nullptr;
};

} // namespace ui
