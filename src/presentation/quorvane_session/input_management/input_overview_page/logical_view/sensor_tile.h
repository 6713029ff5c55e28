#pragma once

#include <QWidget>

#include <functional>

namespace ui {

class OmAppIcon;
class OmTile;

// One sensor device in the sensors grid: its product, whether it is linked to a group, whether it detects
// presence now, its picture and the user's description. Without a tap callback it ignores taps.
class SensorTile : public QWidget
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
        bool presence = false;
        bool linked = false;
        QString userDescription;
    };

    explicit SensorTile(Fields fields, QWidget* parent = nullptr);

    bool presence() const { return m_presence; }
    bool isLinked() const { return m_linked; }
    bool isSelected() const;
    // Repaints only the presence mark.
    void setPresence(bool presence);

private:
    QWidget* header(const QString& productDescription);
    QWidget* body(QWidget* image, const QString& userDescription);

    bool m_presence;
    bool m_linked;
    OmAppIcon* m_mark = nullptr;
    OmTile* m_tile = nullptr;
};

} // namespace ui
