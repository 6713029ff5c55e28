#pragma once

#include <QWidget>

class QGridLayout;

namespace gallery {

// Every component of the widget kit on one page, in the current theme (not part of the application).
class KitGallery : public QWidget
{
    Q_OBJECT
public:
    explicit KitGallery(QWidget* parent = nullptr);

private:
    void addSection(const QString& title, QWidget* content, int row, int column, int columnSpan = 1);

    QWidget* buttons();
    QWidget* iconButtons();
    QWidget* toggles();
    QWidget* choices();
    QWidget* textStyles();
    QWidget* barAndTabs();
    QWidget* tiles();
    QWidget* infoTiles();
    QWidget* progress();
    QWidget* icons();
    QWidget* groupColors();

    QGridLayout* m_grid;
};

// Opens what lives on the overlay layer of the gallery's window: a context menu as a side sheet, a menu
// bottom sheet and a snack bar.
void openOverlays(QWidget* window);

} // namespace gallery
