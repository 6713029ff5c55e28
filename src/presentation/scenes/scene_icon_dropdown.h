#pragma once

#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/styles/app_icons.h"

#include <functional>
#include <optional>

namespace ui {

// The icon choice of the create-scene dialog: its face always shows "Symbol" and the chosen icon (the
// default scene icon while none is chosen); its list offers the scene icons, each under the item key
// "CreateSceneIconDropdownItem_" and the icon's name (held as the item's data).
class SceneIconDropdown : public OmDropdownButton<int>
{
    Q_OBJECT
public:
    explicit SceneIconDropdown(std::function<void(AppIcons)> onChosen, QWidget* parent = nullptr);

    std::optional<AppIcons> chosenIcon() const { return m_chosen; }
    // The scene icons in declaration order.
    static QList<AppIcons> sceneIcons();
    // The index of the item with that key, -1 when there is none.
    int indexOfKey(const QString& key) const;
    // Picks the item as a user would.
    void pick(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static Items items();

    std::optional<AppIcons> m_chosen;
};

} // namespace ui
