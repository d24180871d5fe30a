/*
 * Pins down how ParseCommandLine turns the program's arguments into a CommandLine, and which calls
 * it refuses with a message in its error field. One table of accepted calls serves two tests: the
 * first compares the parsed fields with it, the second looks up its long options in the help text.
 * A separate table holds the refused calls, each with a part of the message expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

namespace tessaro {
namespace {

using Action = CommandLine::Action;

// Puts the program's name first, as in argv. With nothing given the parser still receives
// "tessaro", which must lead to Start and not count as a stray argument.
QStringList Arguments(const std::vector<const char*>& given) {
    QStringList arguments{QStringLiteral("tessaro")};
    for (const char* argument : given) arguments << QString::fromUtf8(argument);
    return arguments;
}

struct Accepted {
    std::vector<const char*> arguments;
    Action action;
    // Stays 10 wherever the call gives no valid number, also for actions that list nothing.
    int count;
    bool json;
    // The clip key as text without leading zeros, so "0042" is expected as "42"; empty for every
    // action but Copy.
    std::string key;
};

// Built once, at the first call, and shared by reference. A long option added here must also
// appear in the help, or the help test fails.
const std::vector<Accepted>& AcceptedCalls() {
    static const std::vector<Accepted> cases{
        {{}, Action::Start, 10, false, ""},
        {{"-session", "10d5c1a2b3000170_1234"}, Action::Start, 10, false, ""},
        {{"--help"}, Action::Help, 10, false, ""},
        {{"-h"}, Action::Help, 10, false, ""},
        // The help wins over anything else given with it, even a wrong value.
        {{"--list", "x", "--help"}, Action::Help, 10, false, ""},
        {{"--version"}, Action::Version, 10, false, ""},
        {{"-v"}, Action::Version, 10, false, ""},
        {{"--show"}, Action::Show, 10, false, ""},
        {{"--toggle-collecting"}, Action::ToggleCollecting, 10, false, ""},
        {{"--list"}, Action::List, 10, false, ""},
        {{"--list", "3"}, Action::List, 3, false, ""},
        {{"--list", "1"}, Action::List, 1, false, ""},
        {{"--list", "3", "--json"}, Action::List, 3, true, ""},
        {{"--json", "--list"}, Action::List, 10, true, ""},
        {{"--list", "--json", "25"}, Action::List, 25, true, ""},
        {{"--list", "007"}, Action::List, 7, false, ""},
        {{"--copy", "42"}, Action::Copy, 10, false, "42"},
        {{"--copy=42"}, Action::Copy, 10, false, "42"},
        {{"--copy", "0042"}, Action::Copy, 10, false, "42"},
        {{"--add"}, Action::Add, 10, false, ""},
        {{"--list-paste"}, Action::ListPaste, 10, false, ""},
        {{"--top-list"}, Action::TopList, 10, false, ""},
        {{"--reverse-case"}, Action::ReverseCase, 10, false, ""},
        {{"-reverse-case"}, Action::ReverseCase, 10, false, ""},
        // A command given twice is still one command.
        {{"--show", "--show"}, Action::Show, 10, false, ""},
    };
    return cases;
}

TEST(CommandLine, EachCommandIsReadWithItsValue) {
    for (const Accepted& c : AcceptedCalls()) {
        const QStringList arguments = Arguments(c.arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = ParseCommandLine(arguments);
        // An empty error is what marks a call as accepted.
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.count, c.count);
        EXPECT_EQ(line.json, c.json);
        EXPECT_EQ(line.key, c.key);
    }
}

TEST(CommandLine, TheHelpNamesEveryOptionThatIsRead) {
    const std::string help = CommandLineHelp();
    for (const Accepted& c : AcceptedCalls()) {
        for (const std::string argument : c.arguments) {
            // Skips values such as "3" and the forms with a single dash, such as -h and -session,
            // so the help need not name those.
            if (argument.rfind("--", 0) != 0) continue;
            // Cuts off a value joined with '=': in "--copy=42" the sign is at 6, which leaves
            // "--copy". Without one, find gives npos and substr keeps the whole argument.
            EXPECT_NE(help.find(argument.substr(0, argument.find('='))), std::string::npos)
                << argument;
        }
    }
}

TEST(CommandLine, WrongCallsAreRefusedWithOneLineSayingWhy) {
    struct Refused {
        std::vector<const char*> arguments;
        std::string why;  // a part of the message
    };
    // Some rows are easy to misread. "-hv" is one unknown name, not -h with -v. "-3" after --list
    // fails as an option because of its dash, while "+3" fails as a count. Two values are reported
    // joined, as '3 4'. Repeating --show is accepted above, but two --copy keys are refused. With
    // --list-paste before --list, the message still names --list first.
    const std::vector<Refused> cases{
        {{"--bogus"}, "Unknown option 'bogus'"},
        {{"-x"}, "Unknown option 'x'"},
        {{"-hv"}, "Unknown option 'hv'"},
        {{"-session"}, "Missing value after '-session'"},
        {{"--list", "x"}, "not 'x'"},
        {{"--list", "0"}, "not '0'"},
        {{"--list", "-3"}, "Unknown option '3'"},
        {{"--list", "+3"}, "not '+3'"},
        {{"--list", "3x"}, "not '3x'"},
        {{"--list", "99999999999999999999"}, "not '99999999999999999999'"},
        {{"--list", "3", "4"}, "not '3 4'"},
        {{"--json"}, "--json goes only with --list"},
        {{"--show", "--json"}, "--json goes only with --list"},
        {{"--show", "5"}, "Unexpected argument '5'"},
        {{"stray"}, "Unexpected argument 'stray'"},
        {{"--copy"}, "Missing value after '--copy'"},
        {{"--copy", "abc"}, "not 'abc'"},
        {{"--copy", "0"}, "not '0'"},
        {{"--copy", "1", "--copy", "2"}, "--copy takes one clip key"},
        {{"--show", "--add"}, "--show and --add were given together"},
        {{"--list", "--copy", "3"}, "--list and --copy were given together"},
        {{"--toggle-collecting", "--show", "--add"}, "One command at a time"},
        {{"--top-list", "--reverse-case"}, "--top-list and --reverse-case were given together"},
        {{"--list-paste", "--list"}, "--list and --list-paste were given together"},
        {{"--list-paste", "on"}, "Unexpected argument 'on'"},
        {{"--reverse-case", "--json"}, "--json goes only with --list"},
        {{"--list-pasta"}, "Unknown option 'list-pasta'"},
    };
    for (const Refused& c : cases) {
        const QStringList arguments = Arguments(c.arguments);
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = ParseCommandLine(arguments);
        // An accepted call has an empty error, in which no part can be found, so this also fails
        // when a wrong call is let through.
        EXPECT_NE(line.error.find(c.why), std::string::npos) << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
}

}  // namespace
}  // namespace tessaro
