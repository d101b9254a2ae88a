#include "batch_rename_tool.h"
#include "file_system.h"
#include "paths.h"
#include "resource_paths.h"
#include "run_log.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>

#include <vector>

namespace {

// The help and the version are answered before anything needs a display (over SSH, in a
// console without a desktop). Only these two, which are plain ASCII options: the narrow argv
// serves, and Qt's own options may stand beside them.
bool answered_without_display(int argc, char *argv[])
{
    QStringList arguments{QString()};
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const paths::CommandLine line = paths::read_command_line(arguments, program_version());
    if (line.exit_code != 0)
        return false;
    print_command_line_answer(line.message, false);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    file_system::attach_parent_console();
    if (answered_without_display(argc, argv))
        return 0;
#if defined(Q_OS_WIN)
    const QByteArray platform = default_platform(argc, argv, qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
#endif
    const std::vector<char *> given(argv, argv + argc);
    QApplication app(argc, argv);
    // The program's own arguments: what QApplication left after taking its own options. On POSIX
    // systems they are the bytes of the names, decoded losslessly; on Windows the characters.
    QStringList arguments{QCoreApplication::applicationFilePath()};
#if defined(Q_OS_WIN)
    arguments = arguments_left(QCoreApplication::arguments(), given, argv, argc);
#else
    for (int i = 1; i < argc; ++i)
        arguments.append(file_system::decode_name(QByteArrayView(argv[i])));
#endif
    paths::CommandLine command_line = paths::read_command_line(arguments, program_version());
    if (command_line.exit_code >= 0) {
        print_command_line_answer(command_line.message, command_line.exit_code > 0);
#if defined(Q_OS_WIN)
        // A windowed program's standard error is seen nowhere: the fault is shown too.
        if (command_line.exit_code > 0)
            QMessageBox::warning(nullptr, QStringLiteral("警告"), command_line.message);
#endif
        return command_line.exit_code;
    }
    // A relative path names something in the folder the program was started in: resolved before
    // the working directory moves below.
    if (!command_line.path.isEmpty())
        command_line.path = paths::absolute_path(command_line.path, file_system::current_directory());
    // Started on a folder (from a file manager, which may start it inside that folder), the run
    // log never goes among the entries being renamed; started in the program's own folder (a
    // Start-menu shortcut, a double click in the install folder), neither the log nor the folder
    // line is the program's. Both start in the user's Documents folder instead.
    if (!command_line.path.isEmpty() ||
        QFileInfo(QDir::currentPath()) == QFileInfo(QCoreApplication::applicationDirPath())) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty() || !QDir().mkpath(documents) || !QDir::setCurrent(documents))
            QDir::setCurrent(QDir::homePath());
    }
    setup_global_logger(LogLevel::Warning, false);
    install_qt_translations();
    // The window and the About dialog take the application's icon.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("batch-rename"),
                                                 QIcon(resource_path(QStringLiteral("images/batch-rename.png")))));
    BatchRenameTool window;
    window.show();
    if (!command_line.path.isEmpty())
        window.open_command_line_path(command_line.path);
    return app.exec();
}
