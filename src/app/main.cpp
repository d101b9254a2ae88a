#include "batch_rename_tool.h"
#include "run_log.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    setup_global_logger(LogLevel::Warning, false);
    QApplication app(argc, argv);
    BatchRenameTool window;
    window.show();
    return app.exec();
}
