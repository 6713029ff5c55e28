#pragma once

#include <QWidget>

namespace gallery {

// The second page of the kit: input fields (one with an error, one with its suggestion list open), light
// parameter sliders idle and busy, the autoplay buttons in both states, the floor-plan toggle and the
// import status button.
class KitGalleryControls : public QWidget
{
    Q_OBJECT
public:
    explicit KitGalleryControls(QWidget* parent = nullptr);

private:
    QWidget* fields();
    QWidget* sliders();
    QWidget* autoplayAndToggle();
};

// Opens a selection dialog over the window (the page with a dialog open).
void openSelectionDialog(QWidget* window);
// Opens the import status report of a small plan over the window.
void openStatusDialog(QWidget* window);

} // namespace gallery
