// Faults the sanitizer check (scripts/checks/asan.sh) must report before it
// trusts a quiet run: built with the same flags and run with the same
// options and suppressions as the tests. Each fault is made where a test's
// would be, in a slot the Qt event loop calls, so the allocation's stack
// passes through the Qt libraries as a test's does; the application runs on
// the tests' platform, whose own leaks are suppressed.
#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

struct Counter
{
    int value = 0;
};

Counter *kept = nullptr;

void useAfterFree()
{
    auto *counter = new Counter;
    kept = counter;
    delete counter;
    kept->value = 1;
}

void leak()
{
    // Reachable from nothing once this returns: an object with a child and
    // a connection, whose private parts and lists Qt allocates.
    auto *object = new QObject;
    object->setObjectName(QStringLiteral("planted"));
    auto *child = new QObject(object);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, child, &QObject::deleteLater);
}

void undefinedBehaviour(int shift)
{
    std::printf("%d\n", 1 << shift);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const char *fault = argc > 1 ? argv[1] : "";
    QTimer::singleShot(0, &app, [&app, fault, argc] {
        if (std::strcmp(fault, "use-after-free") == 0)
            useAfterFree();
        else if (std::strcmp(fault, "leak") == 0)
            leak();
        else if (std::strcmp(fault, "undefined") == 0)
            undefinedBehaviour(argc + 30);
        app.quit();
    });
    return app.exec();
}
