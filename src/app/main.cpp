#include "batch_rename_tool.h"
#include "file_system.h"
#include "resource_paths.h"
#include "run_log.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    file_system::attach_parent_console();
    setup_global_logger(LogLevel::Warning, false);
    QApplication app(argc, argv);
    install_qt_translations();
    // The window and the About dialog take the application's icon.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("batch-rename"),
                                                 QIcon(resource_path(QStringLiteral("images/batch-rename.png")))));
    BatchRenameTool window;
    window.show();
    return app.exec();
}
