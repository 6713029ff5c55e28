#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace ui {

class OmPasswordInputField;

// Keeps a password that came from the secure store out of sight: the field shows it masked, and its eye
// stays disabled while the field still holds the stored password, so only what the user typed can be
// shown.
class StoredPasswordMask : public QObject
{
    Q_OBJECT

public:
    explicit StoredPasswordMask(OmPasswordInputField* field);

    // Puts `stored` into the field (an empty text clears it and frees the eye); `certificate` is the
    // fingerprint the stored password is bound to.
    void fill(const QString& stored, std::optional<QString> certificate);
    // The fingerprint the field's password is bound to while the field still holds the stored password;
    // none for a password the user typed.
    std::optional<QString> certificate() const { return m_certificate; }

private:
    void guard(const QString& text);

    OmPasswordInputField* m_field;
    QString m_stored;
    std::optional<QString> m_certificate;
};

} // namespace ui
