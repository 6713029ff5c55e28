#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 900);
    window.setMinimumSize(640, 480);
    window.show();
    return QApplication::exec();
}
