/*
 * Builds a filter box on OmTextInputField by adding a trailing icon with two roles and a watch on
 * clicks in the whole application. Text changes, typed or set by code, lead to showSuffix, which
 * picks the icon for the current text. A click elsewhere in the window clears the focus, and the
 * base class turns that loss into a submit.
 */
#include "presentation/utils/om_widgets/inputs/om_mac_filter_input_field.h"

#include "presentation/utils/om_widgets/om_material_icons.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

namespace ui {

OmMacFilterInputField::OmMacFilterInputField(
    const QString& hintText, TextCallback onSubmitted, TextCallback onChanged, QWidget* parent)
    : OmTextInputField(parent)
    , m_suffix(lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition))
{
    setHintText(hintText);
    setFormatters({ macFormatter() });
    const int padding = static_cast<int>(std::lround(Insets::sm()));
    setContentPadding({ padding, padding, padding, padding });
    setOnSubmitted(std::move(onSubmitted));
    setOnChanged(std::move(onChanged));
    setSubmitOnFocusLoss(true);
    connect(m_suffix, &QAction::triggered, this, [this] {
        // The same action serves as search mark and clear button, so a press while the field is
        // empty does nothing.
        if (!text().isEmpty())
            clear();
    });
    // textChanged also fires for setText, unlike textEdited, so the icon follows clear() too.
    connect(lineEdit(), &QLineEdit::textChanged, this, &OmMacFilterInputField::showSuffix);
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, &OmMacFilterInputField::showSuffix);
    // The base class already filters the line edit, so its events now reach eventFilter twice; the
    // base's flag keeps one focus loss from submitting twice.
    qApp->installEventFilter(this);
    showSuffix();
}

void OmMacFilterInputField::clear()
{
    setText(QString());
    // setText runs no callback, so the listener is told by hand that the filter is now empty.
    notifyChanged(QString());
}

void OmMacFilterInputField::showSuffix()
{
    const bool empty = text().isEmpty();
    m_suffix->setObjectName(empty ? QStringLiteral("MacSearchTextFieldSearchIcon")
                                  : QStringLiteral("MacSearchTextFieldClearButton"));
    m_suffix->setIcon(
        OmMaterialIcons::icon(empty ? OmMaterialIcons::Symbol::search : OmMaterialIcons::Symbol::clear,
            currentTheme().scheme(SchemeColor::primary)));
}

bool OmMacFilterInputField::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere outside the field takes the focus from it (and so submits).
    if (event->type() == QEvent::MouseButtonPress && lineEdit()->hasFocus()) {
        // The filter sees events for objects that are no widgets as well; for those the cast gives
        // null. Clicks inside the field or in another window leave the focus alone.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && target != this && !isAncestorOf(target) && target->window() == window())
            lineEdit()->clearFocus();
    }
    return OmTextInputField::eventFilter(watched, event);
}

} // namespace ui
