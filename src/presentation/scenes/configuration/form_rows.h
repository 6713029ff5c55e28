#pragma once

#include <QString>

class QWidget;

namespace ui {

class OmLabel;

// The rows the configuration tabs are made of.
class FormRows
{
public:
    // `start` at the start, `end` at the end of one keyed row; either may be null.
    static QWidget* row(const QString& key, QWidget* start, QWidget* end);
    static OmLabel* text(const QString& key, const QString& text);
};

} // namespace ui
