/*
 * Shows one 640 by 400 window with a centred label and runs the Qt event loop, whose exit code
 * becomes the program's.
 */
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// Placeholder window until the start-up sequence is built.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tallomir"));
    auto *label = new QLabel(QStringLiteral("Tallomir"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(640, 400);
    window.show();
    return app.exec();
}
