#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;

namespace ui {

// Labelled SHA-256 fingerprints of a controller's certificate, as colon-separated pairs the user can select
// and copy to compare them with what the controller shows.
class CertificateFingerprints : public QWidget
{
    Q_OBJECT

public:
    // Each entry: a label and a fingerprint.
    explicit CertificateFingerprints(
        const QList<std::pair<QString, QString>>& fingerprints, QWidget* parent = nullptr);

private:
    // Their colour follows the theme (a plain label keeps the palette it was styled with).
    void applyTheme();

    QList<QLabel*> m_values;
};

} // namespace ui
