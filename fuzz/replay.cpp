// Replays a fuzz target's corpus without libFuzzer: each file named on the command line (or each
// file of each folder named) goes once through the target's entry point, as the fuzzer would give
// it. A crash, a hang (CTest's timeout) or an escaping exception fails the run. Built with any
// compiler, so that every test run replays the seeds the fuzzers found or were given.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int replayed = 0;
    for (const QString &argument : app.arguments().mid(1)) {
        QStringList files{argument};
        if (QFileInfo(argument).isDir()) {
            files.clear();
            for (const QFileInfo &entry : QDir(argument).entryInfoList(QDir::Files, QDir::Name))
                files.append(entry.filePath());
        }
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray data = file.readAll();
            std::printf("%s\n", qPrintable(QFileInfo(path).fileName()));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
