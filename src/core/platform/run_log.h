// The run log (a daily file of warnings and errors) and the console echo (plain lines on
// standard output). Every part of the program logs through the one category below.
#pragma once

#include <QDate>
#include <QLoggingCategory>
#include <QString>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(rename_log)

// DEBUG, INFO, WARNING, ERROR, CRITICAL, lowest first.
enum class LogLevel { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

// Sets the threshold and attaches "rlog-YYYYMMDD.log" in the working directory (append mode).
// Records below the threshold are dropped before their text is built. Returns whether the file
// could be opened; when it cannot, one console line says why and records go to standard error.
bool setup_global_logger(LogLevel level = LogLevel::Info, bool enable_console = false);

// The run log's name on a day: "rlog-YYYYMMDD.log"; and the name the last setup_global_logger
// opened (or tried to), in the working directory of that moment.
QString log_file_name(const QDate &day);
QString opened_log_file_name();

// One line to standard output, flushed. Silently dropped when there is no standard output.
void log_print(const QString &text);

// Test seams: redirect the console echo, or observe every record that passes the threshold
// (level name and message). Each returns the previous hook; an empty hook restores the default.
using ConsoleEcho = std::function<void(const QString &)>;
ConsoleEcho set_console_echo(ConsoleEcho echo);
using LogObserver = std::function<void(const QString &level, const QString &message)>;
LogObserver set_log_observer(LogObserver observer);

// The line written to the file for one record (without the line end).
QString format_log_line(const QString &channel, const QString &level, const QString &message);
