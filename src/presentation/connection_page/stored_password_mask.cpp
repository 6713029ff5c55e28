#include "presentation/connection_page/stored_password_mask.h"

#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"

#include <QAction>
#include <QLineEdit>

namespace ui {

StoredPasswordMask::StoredPasswordMask(OmPasswordInputField* field)
    : QObject(field)
    , m_field(field)
{
    connect(field->lineEdit(), &QLineEdit::textChanged, this, &StoredPasswordMask::guard);
}

void StoredPasswordMask::fill(const QString& stored, std::optional<QString> certificate)
{
    m_stored = stored;
    m_certificate = stored.isEmpty() ? std::nullopt : std::move(certificate);
    if (!stored.isEmpty() && !m_field->isObscured())
        m_field->toggleObscured();
    m_field->setText(stored);
    guard(stored);
}

void StoredPasswordMask::guard(const QString& text)
{
    if (!m_stored.isEmpty() && !text.contains(m_stored)) {
        m_stored.clear();
        m_certificate.reset();
    }
    m_field->visibilityAction()->setEnabled(m_stored.isEmpty());
}

} // namespace ui
