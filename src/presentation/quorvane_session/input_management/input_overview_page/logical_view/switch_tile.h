#pragma once

#include <QWidget>

#include <functional>

namespace ui {

class OmAppIcon;
class OmTile;

// One push-button device in the push-buttons grid: picture, product and name; while one of its buttons is
// pressed a green mark lights in the top right corner.
class SwitchTile : public QWidget
{
    Q_OBJECT

public:
    struct Fields
    {
        bool selected = false;
        std::function<void()> onTap;
        bool loading = false;
        // Owned by the tile; none for no picture.
        QWidget* image = nullptr;
        QString productDescription;
        QString name;
        bool active = false;
    };

    explicit SwitchTile(Fields fields, QWidget* parent = nullptr);

    bool isActive() const { return m_active; }
    bool isSelected() const;
    // Shows or hides only the press mark.
    void setActive(bool active);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMark();

    bool m_active = false;
    OmTile* m_tile;
    OmAppIcon* m_mark;
};

} // namespace ui
