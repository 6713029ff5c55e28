/*
 * Adds a trailing action to the line edit that flips one flag, from which showState derives both
 * the echo mode and the icon. A theme change runs showState again, since the icon carries the
 * theme's primary colour.
 */
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"

#include "presentation/utils/om_widgets/om_material_icons.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QAction>
#include <QLineEdit>

namespace ui {

OmPasswordInputField::OmPasswordInputField(int maxLength, const QString& hintText, QWidget* parent)
    : OmTextInputField(maxLength, hintText, parent)
    , m_toggle(lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition))
{
    m_toggle->setObjectName(QStringLiteral("PasswordVisibilityToggle"));
    connect(m_toggle, &QAction::triggered, this, &OmPasswordInputField::toggleObscured);
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, &OmPasswordInputField::showState);
    // The action starts with an empty icon and the line edit with plain echo, so without this call
    // the text would show until the first toggle.
    showState();
}

void OmPasswordInputField::toggleObscured()
{
    m_obscured = !m_obscured;
    showState();
}

void OmPasswordInputField::showState()
{
    lineEdit()->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
    // The icon stands for what a press will do, not for the present state: the open eye appears
    // while the text is hidden.
    const auto symbol
        = m_obscured ? OmMaterialIcons::Symbol::visibility : OmMaterialIcons::Symbol::visibilityOff;
    m_toggle->setIcon(OmMaterialIcons::icon(symbol, currentTheme().scheme(SchemeColor::primary)));
}

} // namespace ui
