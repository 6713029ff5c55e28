#pragma once

#include <QWidget>

#include <memory>

namespace foundation {
class ServiceLocator;
}

namespace ui {

// The legal notice: the maker's data, the privacy policy, the firmware's licences and the licence texts of
// the application. Its two state holders are made for it and closed with it.
class ImprintPage : public QWidget
{
    Q_OBJECT

public:
    explicit ImprintPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);
};

} // namespace ui
