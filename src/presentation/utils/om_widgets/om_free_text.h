#pragma once

#include "presentation/utils/om_widgets/om_label.h"

namespace ui {

// A label of at most two lines that breaks long names itself at about 22 characters a line.
class OmFreeText : public OmLabel
{
    Q_OBJECT
public:
    OmFreeText(const QString& text, OmTextExtension style, QWidget* parent = nullptr);

    static QString formatText(const QString& text);
};

} // namespace ui
