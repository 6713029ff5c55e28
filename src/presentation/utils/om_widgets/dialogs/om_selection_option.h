#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// One choice of a selection dialog.
struct OmSelectionOption
{
    QString label;
    QVariant value;

    template <class T> static OmSelectionOption of(const QString& label, const T& value)
    {
        return { label, QVariant::fromValue(value) };
    }
};

} // namespace ui
