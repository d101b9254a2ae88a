#include "batch_rename_tool.h"
#include "console.h"
#include "file_system.h"
#include "paths.h"
#include "resource_paths.h"
#include "run_log.h"
#include "startup.h"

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
    // Where the folder line and the run log start (never among the entries being renamed).
    const QString work_in =
        paths::start_folder(!command_line.path.isEmpty(), QDir::currentPath(), QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    if (!work_in.isEmpty() && (!QDir().mkpath(work_in) || !QDir::setCurrent(work_in)))
        QDir::setCurrent(QDir::homePath());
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
