// The faults of Python's regular-expression syntax, of a replacement template and of a match, as
// values: what went wrong (a kind), the parts of the text it names, and where. One table turns a
// fault into the Chinese the window, the console and the run log show, with its position counted
// in characters (code points), as Python counts it, not in UTF-16 units.
#pragma once

#include <QString>
#include <QStringList>

namespace python_regex {

enum class FaultKind {
    BadEscape,              // the escape
    BadEscapeAtEnd,         //
    OctalOutOfRange,        // the escape
    InvalidGroupReference,  // the group number
    OpenGroupReference,     //
    UnterminatedSubpattern, //
    UnterminatedComment,    //
    UnterminatedName,       // the missing terminator
    MissingGroupName,       //
    MissingCharacterName,   //
    Missing,                // what is missing ("{", "<")
    MissingFlag,            //
    MissingFlagsEnd,        //
    BadGroupName,           // the name
    UnknownGroupName,       // the name
    UndefinedCharacterName, // the name
    IncompleteEscape,       // the escape
    MinRepeatGreaterThanMax,
    RepeatTooLarge,
    NothingToRepeat,
    MultipleRepeat,
    UnknownExtension,  // the extension ("?<x", "?Z")
    UnexpectedEnd,     //
    GroupRedefined,    // the name, its new group, its old group
    BadGroupNumber,    //
    UnknownFlag,       //
    FlagLOnText,       //
    FlagsTurnedOff,    //
    FlagsIncompatible, //
    AsciiOnly,         //
    GlobalFlagsNotAtStart,
    UnbalancedParenthesis,
    UnterminatedSet,
    BadCharacterRange, // the range
    LookBehindNotFixedWidth,
    LookBehindGroupReference,
    MatchLimit,    // a match took more steps than a name may cost
    DepthLimit,    // a match nested deeper than a name may cost
    TooComplex,    // a match reached another of the engine's limits (its stack)
    MatchFailed,   // another failure of a match: the engine's error code
    EngineRefused, // the engine refused the translated pattern, at a place of the user's pattern
};

struct Fault {
    FaultKind kind = FaultKind::UnexpectedEnd;
    QStringList arguments;
    qsizetype position = -1; // in UTF-16 units of the pattern or template; -1: none
    QString detail = {};     // the engine's own words, for the run log only; usually empty
    bool operator==(const Fault &) const = default;
};

// The fault in Chinese; `text` is the pattern or template its position counts in.
QString chinese_text(const Fault &fault, const QString &text);
// The same for the run log, with the engine's own words where it gave any.
QString log_text(const Fault &fault, const QString &text);

} // namespace python_regex
