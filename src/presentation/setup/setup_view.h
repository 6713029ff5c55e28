#pragma once

#include <QWidget>

namespace ui {

// The application's root view: the one top-level window that every page lives in.
class SetupView : public QWidget
{
    Q_OBJECT

public:
    explicit SetupView(QWidget* parent = nullptr);
};

} // namespace ui
