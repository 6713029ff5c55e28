#include "presentation/connection_page/certificate_fingerprints.h"

#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/plain_text.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr qsizetype pairsPerLine = 16;

QString inTwoLines(const QString& fingerprint)
{
    QStringList pairs = fingerprint.split(u':');
    if (pairs.size() <= pairsPerLine)
        return fingerprint;
    return pairs.mid(0, pairsPerLine).join(u':') + QStringLiteral(":\n") + pairs.mid(pairsPerLine).join(u':');
}

} // namespace

CertificateFingerprints::CertificateFingerprints(
    const QList<std::pair<QString, QString>>& fingerprints, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CertificateFingerprints"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [label, fingerprint] : fingerprints) {
        layout->addWidget(new OmLabel(label, OmTextExtension::bodyText, this));
        // Outside data, shown as plain text the user can select: its 32 pairs in two lines of 16, since a
        // label breaks lines only at spaces.
        QLabel* value = PlainText::label(inTwoLines(fingerprint), this);
        value->setObjectName(QStringLiteral("CertificateFingerprint"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QFont mono(QStringLiteral("monospace"));
        mono.setPixelSize(14);
        value->setFont(mono);
        layout->addWidget(value);
        m_values.append(value);
    }
    applyTheme();
    connect(
        &ThemeManager::instance(), &ThemeManager::themeChanged, this, &CertificateFingerprints::applyTheme);
}

void CertificateFingerprints::applyTheme()
{
    for (QLabel* value : std::as_const(m_values)) {
        QPalette colours = value->palette();
        colours.setColor(QPalette::WindowText, currentTheme().scheme(SchemeColor::onBackground));
        value->setPalette(colours);
    }
}

} // namespace ui
