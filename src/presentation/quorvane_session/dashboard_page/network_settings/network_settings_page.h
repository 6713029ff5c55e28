#pragma once

#include <QWidget>

namespace ui {

class NetworkSettingsPageContent;

// The page of the controller's network settings. Its content works with the session's holders, so it is
// made once the page stands in the session; the settings are read whenever the page is shown without them.
class NetworkSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit NetworkSettingsPage(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    NetworkSettingsPageContent* m_content = nullptr;
};

} // namespace ui
