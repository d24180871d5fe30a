/*
 * Turns the program's arguments into one `CommandLine` value, and holds the help text. Parsing
 * runs in stages: the parser's own errors, then help and version, then the choice of a single
 * command, then the arguments that belong to it. The first stage that objects returns a value with
 * `error` set, so a caller must look at `error` before `action`. Nothing is printed and no window
 * is needed here.
 */
#include "app/cli/CommandLine.h"

#include <QCommandLineParser>
#include <utility>
#include <vector>

namespace tessaro {
namespace {

using Action = CommandLine::Action;

CommandLine Asking(Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

// `action` keeps its default, Start, so a refusal can be told from a plain start only by `error`.
CommandLine Refused(std::string why) {
    CommandLine line;
    line.error = std::move(why);
    return line;
}

// A whole number of at least 1 written in digits alone ("+5", " 5" and "5x" are no numbers).
bool ReadPositive(const QString& text, long long largest, long long& value) {
    // Eighteen digits is the longest text that surely fits: 999999999999999999 is below the limit
    // of a 64-bit number, so the conversion further down cannot overflow. Leading zeros count
    // towards the eighteen.
    if (text.isEmpty() || text.size() > 18) return false;
    // Compared with '0' and '9' directly, because Qt's own digit test also accepts the digits of
    // other scripts.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    value = text.toLongLong();
    return value >= 1 && value <= largest;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption show(QStringLiteral("show"), {});
    const QCommandLineOption toggle(QStringLiteral("toggle-collecting"), {});
    const QCommandLineOption list(QStringLiteral("list"), {});
    const QCommandLineOption json(QStringLiteral("json"), {});
    // The value name makes this option take an argument: in "--copy 42" the 42 belongs to the
    // option and is not left over as a positional argument.
    const QCommandLineOption copy(QStringLiteral("copy"), {}, QStringLiteral("KEY"));
    const QCommandLineOption add(QStringLiteral("add"), {});
    const QCommandLineOption listPaste(QStringLiteral("list-paste"), {});
    const QCommandLineOption topList(QStringLiteral("top-list"), {});
    const QCommandLineOption reverseCase(QStringLiteral("reverse-case"), {});
    // A desktop's session manager starts the program again with Qt's own "-session ID"; it is
    // a plain start, and the option is left to Qt.
    QCommandLineOption session(QStringLiteral("session"), {}, QStringLiteral("ID"));
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    // Makes a single dash introduce a whole word, so "-session" is read as that option and not as
    // a row of one-letter options. "-list" therefore works like "--list".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version, show, toggle, list, json, copy, add, listPaste, topList,
                       reverseCase, session});
    parser.addPositionalArgument(QStringLiteral("N"), {}, QStringLiteral("[N]"));
    // `parse` only reports failure, where `process` would print a message and end the program
    // itself. Unknown options and a missing value for --copy or -session end here, even when
    // --help is also given.
    if (!parser.parse(arguments)) return Refused(parser.errorText().toStdString());
    // Help comes before version, and both before the checks below: "--help --show --list" still
    // shows the help.
    if (parser.isSet(help)) return Asking(Action::Help);
    if (parser.isSet(version)) return Asking(Action::Version);

    const std::vector<std::pair<const QCommandLineOption*, Action>> commands{
        {&show, Action::Show},
        {&toggle, Action::ToggleCollecting},
        {&list, Action::List},
        {&copy, Action::Copy},
        {&add, Action::Add},
        {&listPaste, Action::ListPaste},
        {&topList, Action::TopList},
        {&reverseCase, Action::ReverseCase}};
    CommandLine line;
    QStringList given;
    // With several commands set, `action` ends as the last one in the table, which does not matter
    // because the count below refuses them. "--show --list" gives "--show and --list were given
    // together". An option repeated on its own counts once. With no command, `action` stays Start.
    for (const auto& [option, action] : commands) {
        if (!parser.isSet(*option)) continue;
        given << QStringLiteral("--") + option->names().constFirst();
        line.action = action;
    }
    if (given.size() > 1)
        return Refused("One command at a time: " +
                       given.join(QStringLiteral(" and ")).toStdString() + " were given together.");

    const QStringList extra = parser.positionalArguments();
    if (parser.isSet(json) && line.action != Action::List)
        return Refused("--json goes only with --list.");
    // Without a number the default count of 10 stays. "--list 25" gives 25, while "--list 0" and
    // "--list 5 6" are refused.
    if (line.action == Action::List && !extra.isEmpty()) {
        long long count = 0;
        // The upper bound of 1000000000 keeps the later cast to int within range.
        if (extra.size() > 1 || !ReadPositive(extra.first(), 1000000000, count))
            return Refused("--list takes one number of clips, 1 or more, not '" +
                           extra.join(QLatin1Char(' ')).toStdString() + "'.");
        line.count = static_cast<int>(count);
    } else if (!extra.isEmpty()) {
        // Applies to a plain start as well as to the other commands: "--copy 5 6" is refused for
        // the 6.
        return Refused("Unexpected argument '" + extra.first().toStdString() + "'.");
    }
    line.json = parser.isSet(json);
    if (line.action == Action::Copy) {
        // Repeating --copy passes the one-command check above, so the number of values is tested
        // here. The list has at least one entry, since the option is set and needs a value.
        const QStringList keys = parser.values(copy);
        long long key = 0;
        if (keys.size() > 1) return Refused("--copy takes one clip key.");
        if (!ReadPositive(keys.first(), 999999999999999999, key))
            return Refused("--copy takes the key of a clip (a whole number), not '" +
                           keys.first().toStdString() + "'.");
        // Written anew from the number, which drops leading zeros: "007" becomes "7".
        line.key = std::to_string(key);
    }
    return line;
}

std::string CommandLineHelp() {
    return "Usage: tessaro [OPTION]\n"
           "Tessaro, the clipboard assistant. Without an option it starts (or brings the\n"
           "running copy's window to the front). With a command it asks the copy that runs\n"
           "for this user, and ends.\n"
           "\n"
           "  -h, --help            show this text\n"
           "  -v, --version         show the version\n"
           "      --show            bring the running copy's window to the front\n"
           "      --toggle-collecting\n"
           "                        switch collecting off, or on again; prints the new state\n"
           "      --list [N]        the newest N clips of the active set (10 without N):\n"
           "                        KEY<TAB>DATE<TAB>TITLE, one clip a line, newest first\n"
           "      --json            with --list: a JSON array of objects with key, date,\n"
           "                        title, source and note\n"
           "      --copy KEY        put the clip KEY on the clipboard, as a double-click on\n"
           "                        its line does\n"
           "      --add             store the text on standard input (up to 64 MB) as a new\n"
           "                        clip of the active set\n"
           "      --list-paste      switch list paste on or off, as Ctrl+Alt+V does\n"
           "      --top-list        start list paste at the newest clip, as Ctrl+Alt+T does\n"
           "      --reverse-case    put the newest clip with its case reversed on the\n"
           "                        clipboard, as Ctrl+Alt+R does\n"
           "\n"
           "The last three do what their keys do and follow the same \"Enable Ctl/Alt/...\"\n"
           "options. On a desktop that gives programs no global keys, bind keys to them in\n"
           "the desktop's settings.\n"
           "\n"
           "Exit status: 0 done; 1 the running copy refused (busy, no such clip, an empty\n"
           "or repeated text, a shortcut switched off, ...); 2 the arguments were wrong;\n"
           "3 Tessaro is not running or could not be reached.\n";
}

}  // namespace tessaro
