#pragma once

#include <QWidget>

#include <functional>

namespace ui {

// The content of a backup process under the storage permission's rationale; the rationale listens once the
// frame is first shown, since it finds its holder through the window.
class StoragePermissionFrame : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    StoragePermissionFrame(const Builder& builder, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_listening = false;
};

} // namespace ui
