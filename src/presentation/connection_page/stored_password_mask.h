#pragma once

#include <QObject>
#include <QString>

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

    // Puts `stored` into the field (an empty text clears it and frees the eye).
    void fill(const QString& stored);

private:
    void guard(const QString& text);

    OmPasswordInputField* m_field;
    QString m_stored;
};

} // namespace ui
