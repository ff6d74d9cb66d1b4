// The floor of the command-line benchmark: a bare Qt Core program that reads a
// project file's bytes and says OK, as `dtuctl check` does when it passes.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
        return 2;
    std::puts("OK");
    return 0;
}
