#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>

class QGridLayout;

namespace foundation {
class ServiceLocator;
}

namespace app {
class AcceptanceProtocolCubit;
}

namespace ui {

class OmButton;
class OmTextInputFormField;

// The header texts of the commissioning report (reference number, engineer, buyer, an optional comment),
// and Create PDF, which writes the report in a progress dialog and then offers to share the file. The two
// names stand side by side on screens 750 wide or more. The form follows the page's first frame.
class AcceptanceProtocolPage : public QWidget
{
    Q_OBJECT
public:
    explicit AcceptanceProtocolPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* appBar();
    void buildForm();
    OmTextInputFormField* requiredField(const QString& label, const QString& key);
    void arrangeNames();
    void refresh();
    void createPdf();
    static QCoro::Task<> writeAndShare(QPointer<AcceptanceProtocolPage> page);

    std::shared_ptr<app::AcceptanceProtocolCubit> m_cubit;
    OmTextInputFormField* m_reference = nullptr;
    OmTextInputFormField* m_engineer = nullptr;
    OmTextInputFormField* m_accepter = nullptr;
    OmTextInputFormField* m_comment = nullptr;
    OmButton* m_create = nullptr;
    QWidget* m_form = nullptr;
    QGridLayout* m_names = nullptr;
    std::optional<bool> m_sideBySide;
    bool m_formScheduled = false;
    // From the tap until its dialog opens: a second tap meanwhile writes no second report.
    bool m_dialogPending = false;
};

} // namespace ui
