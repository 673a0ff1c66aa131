#include <QApplication>
#include <QLabel>

// Until the main window exists the program shows a plain placeholder window,
// so the start-up script has something to start and close.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Zelto"));
    window.setWindowTitle(QStringLiteral("Zelto"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
