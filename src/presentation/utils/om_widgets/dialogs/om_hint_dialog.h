#pragma once

#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

namespace ui {

// A hint that can be switched off: with `showDontShowAgain` a box "Do not display information again";
// its close button returns whether the box is ticked.
class OmHintDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    OmHintDialog(const QString& title, const QString& text, bool showDontShowAgain,
        const std::optional<QString>& closeButtonLabel, QWidget* parent = nullptr);

    bool dontShowAgain() const { return m_dontShowAgain; }

private:
    QWidget* body(bool showDontShowAgain, const std::optional<QString>& closeButtonLabel);

    bool m_dontShowAgain = false;
};

} // namespace ui
