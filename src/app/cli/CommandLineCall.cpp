#include "app/cli/CommandLineCall.h"

#include "base/FixedNames.h"
#include "platform/qt/RemoteClient.h"

namespace tessaro {
namespace {

// Adds a line end only if the text lacks one, so an empty text prints an empty line.
void PrintLine(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    if (text.empty() || text.back() != '\n') std::fputc('\n', stream);
}

// Standard input up to one byte past the limit, so a larger text is known to be too large
// without reading all of it.
bool ReadInput(std::FILE* input, std::string& text) {
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, input);
        text.append(buffer, got);
        // Tested after each block, so the text can run past the limit by up to one block. True
        // here means only that reading worked; the caller must still compare the size.
        if (text.size() > kLargestRemotePayload) return true;
        // A short block means the end of the input or an error, and only `ferror` tells them
        // apart.
        if (got < sizeof buffer) return !std::ferror(input);
    }
}

// The request for a command, or a refusal (set in `why`) before anything is sent.
RemoteFrame RequestFor(const CommandLine& line, std::FILE* input, std::string& why) {
    switch (line.action) {
        case CommandLine::Action::Show:
            return {"show", {}};
        case CommandLine::Action::ToggleCollecting:
            return {"toggle-collecting", {}};
        case CommandLine::Action::List:
            // The count and the optional word share one payload: 25 clips as JSON are asked for as
            // "25 json".
            return {"list", std::to_string(line.count) + (line.json ? " json" : "")};
        case CommandLine::Action::Copy:
            return {"copy", line.key};
        case CommandLine::Action::ListPaste:
            return {"list-paste", {}};
        case CommandLine::Action::TopList:
            return {"top-list", {}};
        case CommandLine::Action::ReverseCase:
            return {"reverse-case", {}};
        case CommandLine::Action::Add: {
            RemoteFrame request{"add", {}};
            // The order matters: a failed read may leave the text empty or cut short, and must be
            // reported as a failed read.
            if (!ReadInput(input, request.payload))
                why = "The text could not be read from standard input.";
            else if (request.payload.size() > kLargestRemotePayload)
                why = "The text is larger than 64 MB; Tessaro keeps texts up to 64 MB.";
            else if (request.payload.empty())
                why = "Nothing to add: standard input was empty.";
            return request;
        }
        // Help and version are answered before this function is called, and a plain start must not
        // be passed in, as it would produce an empty request.
        default:
            return {};
    }
}

}  // namespace

int RunCommandLine(const CommandLine& line, std::FILE* input, std::FILE* out, std::FILE* err) {
    if (!line.error.empty()) {
        PrintLine(err, "tessaro: " + line.error + " (tessaro --help lists the options)");
        return kExitBadArguments;
    }
    if (line.action == CommandLine::Action::Help) {
        std::fputs(CommandLineHelp().c_str(), out);
        return kExitDone;
    }
    if (line.action == CommandLine::Action::Version) {
        PrintLine(out, std::string(names::appName) + ' ' + names::appVersion);
        return kExitDone;
    }
    std::string why;
    const RemoteFrame request = RequestFor(line, input, why);
    // Tested before the call, so a text that is unreadable, too large or empty never reaches the
    // running copy. The status is the one for a refusal, not for bad arguments.
    if (!why.empty()) {
        PrintLine(err, why);
        return kExitRefused;
    }
    const RemoteCall call = CallRunningCopy(request);
    switch (call.outcome) {
        case RemoteCall::Outcome::NotRunning:
            PrintLine(err, "Tessaro is not running.");
            return kExitUnreachable;
        case RemoteCall::Outcome::Unsafe:
            PrintLine(err, "Tessaro is not asked: " + call.why + ".");
            return kExitUnreachable;
        case RemoteCall::Outcome::NoAnswer:
            PrintLine(err, "Tessaro did not answer: " + call.why + ".");
            return kExitUnreachable;
        case RemoteCall::Outcome::Answered:
            break;
    }
    // The copy was reached but said no; its payload is then the reason.
    if (call.reply.word != kReplyOk) {
        PrintLine(err, call.reply.payload);
        return kExitRefused;
    }
    // Written by length and with no line end added, so the payload arrives byte for byte.
    std::fwrite(call.reply.payload.data(), 1, call.reply.payload.size(), out);
    return kExitDone;
}

}  // namespace tessaro
