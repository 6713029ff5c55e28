#pragma once

#include "domain/light_management/group/group.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace app {
class GroupManagementCubit;
}

namespace ui {

// Gives a light group one of the twelve colours of the group palette. A tap on a colour stores it and
// closes the dialog at once; a failed write shows in the error snack bar of the page it was opened from.
class ChangeColorDialog : public OmBaseDialog
{
    Q_OBJECT
public:
    ChangeColorDialog(domain::Group group, std::shared_ptr<app::GroupManagementCubit> management,
        QPointer<QWidget> opener, QWidget* parent = nullptr);

    // Ends when the dialog has closed.
    static QCoro::Task<> show(QWidget* context, domain::Group group);

    static constexpr int circleSize = 48;
    static constexpr int circleGap = 12;

private:
    QWidget* paletteRow(int first, int count);
    // The colour's ARGB bits are the group's colour mark.
    void choose(QRgb color);
    static QCoro::Task<> store(QPointer<QWidget> opener,
        std::shared_ptr<app::GroupManagementCubit> management, domain::Group group, int color);

    domain::Group m_group;
    std::shared_ptr<app::GroupManagementCubit> m_management;
    QPointer<QWidget> m_opener;
};

} // namespace ui
