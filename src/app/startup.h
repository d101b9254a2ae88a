// What the program does at its start: the answers to its command line (before anything needs a
// display), Qt's own options taken out of its arguments, the platform the Windows program asks
// for, Qt's Chinese catalogue, its version.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Installs Qt's own Simplified-Chinese catalogue (the standard buttons, the folder dialog, the
// context menus of line edits), found beside the program in translations/ or in Qt's own
// translations folder. The program's own texts are not translated. Call it once the application
// object exists. Returns whether a catalogue was installed; a missing one changes nothing.
bool install_qt_translations();

// What the Windows program sets as its platform before the application object exists: Qt's
// DirectWrite font engine (which draws colour emoji and falls back between fonts as Windows
// does), unless the user chose a platform on the command line or in QT_QPA_PLATFORM, which then
// stays as given (an empty result).
QByteArray default_platform(int argc, const char *const argv[], bool platform_in_environment);

// The program's version, as --version shows it.
QString program_version();

// The arguments that QApplication left after taking its own options (-platform, -style, -reverse
// ...), in their full form: `all` is the whole command line in characters as the system gives it
// (on Windows QCoreApplication::arguments(), which still lists Qt's options), `given` the narrow
// argv that QApplication was given, and `left`/`left_count` what it left of that array: the
// same pointers, fewer. When `all` and `given` do not match up, `all` as it is.
QStringList arguments_left(const QStringList &all, const std::vector<char *> &given, char *const *left, int left_count);

// Writes one line of the command line's answer: to a console as characters, else as UTF-8 to
// standard output or, for a fault, to standard error.
void print_command_line_answer(const QString &text, bool fault);
