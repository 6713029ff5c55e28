#include "presentation/setup/setup_view.h"

#include <QCoreApplication>

namespace ui {

SetupView::SetupView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SetupView"));
    setWindowTitle(QCoreApplication::applicationName());
}

} // namespace ui
