#include "platform/posix/CrashSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/FaultReport.h"

extern char** environ;

namespace tessaro {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGSTKFLT, SIGABRT};

// A signal handler cannot reach an object any other way: this is the one place that holds the
// installed handler, set and cleared only by Install/Uninstall.
std::atomic<CrashSignals*> installedHandler{nullptr};
volatile sig_atomic_t reportStarted = 0;

// Decimal text of a signed number without library calls (safe inside a signal handler).
void FormatSigned(int value, char* out) {
    char digits[16];
    int count = 0;
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    int position = 0;
    if (value < 0) out[position++] = '-';
    while (count > 0) out[position++] = digits[--count];
    out[position] = '\0';
}

}  // namespace

unsigned int FaultCode(int signalNumber, int signalCode, bool nearStackLimit) {
    switch (signalNumber) {
        case SIGSEGV:
            return nearStackLimit ? kStackOverflow : kAccessViolation;
        case SIGSTKFLT:
            return kStackOverflow;
        case SIGILL:
            return 0xC000001D;
        case SIGFPE:
            if (signalCode == FPE_FLTDIV) return 0xC000008E;
            if (signalCode == FPE_INTDIV) return 0xC0000094;
            if (signalCode == FPE_INTOVF) return 0xC0000095;
            return 0xC0000090;  // other floating-point faults
        case SIGBUS:
            return signalCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;  // else a vanished mapping
        case SIGABRT:
            return 0x40000015;  // the runtime gave up on itself
        default:
            return 0xE0000000u | static_cast<unsigned int>(signalNumber);
    }
}

CrashSignals::~CrashSignals() {
    Uninstall();
}

void CrashSignals::Install(const std::vector<std::string>& reporterArguments) {
    reporterArguments_ = reporterArguments;
    reporterArgv_.clear();
    for (std::string& argument : reporterArguments_) reporterArgv_.push_back(argument.data());
    reporterArgv_.push_back(codeArgument_);
    reporterArgv_.push_back(nullptr);

    // A stack overflow leaves no stack to run the handler on: give it its own.
    alternateStack_.assign(256 * 1024, 0);
    stack_t alternate{};
    alternate.ss_sp = alternateStack_.data();
    alternate.ss_size = alternateStack_.size();
    sigaltstack(&alternate, nullptr);

    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* base = nullptr;
        size_t size = 0;
        pthread_attr_getstack(&attributes, &base, &size);
        stackLow_ = static_cast<char*>(base);
        stackHigh_ = stackLow_ + size;
        pthread_attr_destroy(&attributes);
    }

    installedHandler.store(this);
    struct sigaction action {};
    action.sa_sigaction = &CrashSignals::Handle;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kFatalSignals) sigaction(signalNumber, &action, nullptr);
    installed_ = true;
}

void CrashSignals::Uninstall() {
    if (!installed_) return;
    for (int signalNumber : kFatalSignals) signal(signalNumber, SIG_DFL);
    installedHandler.store(nullptr);
    installed_ = false;
}

void CrashSignals::SkipReport() {
    // As though this run's one report had been made.
    reportStarted = 1;
}

void CrashSignals::UpdateSettingsSnapshot(const std::string& settingsPath,
                                          const std::string& content) {
    // Fill the snapshot the handler is not looking at, then switch over in one step.
    const int next = currentSnapshot_ == 0 ? 1 : 0;
    Snapshot& snapshot = snapshots_[next];
    snapshot.path.assign(settingsPath.begin(), settingsPath.end());
    snapshot.path.push_back('\0');
    snapshot.content.assign(content.begin(), content.end());
    currentSnapshot_ = next;
}

void CrashSignals::Handle(int signalNumber, siginfo_t* info, void*) {
    CrashSignals* self = installedHandler.load();
    if (self == nullptr) _exit(0);
    const char* address = static_cast<const char*>(info->si_addr);
    const bool nearStackLimit = self->stackLow_ != nullptr && signalNumber == SIGSEGV &&
                                address >= self->stackLow_ - 64 * 1024 &&
                                address < self->stackLow_ + 64 * 1024;
    self->RunReportAndEnd(FaultCode(signalNumber, info->si_code, nearStackLimit));
}

void CrashSignals::RunReportAndEnd(unsigned int code) {
    // A fault while the report is under way ends the program without a second report.
    if (reportStarted == 0) {
        reportStarted = 1;
        FormatSigned(static_cast<int>(code), codeArgument_);
        // The raw system call: glibc's fork runs at-fork handlers that take locks the crashed
        // thread may hold, and sanitizers wrap vfork in ways a signal handler cannot afford.
#ifdef SYS_fork
        const pid_t reporter = static_cast<pid_t>(syscall(SYS_fork));
#else
        const pid_t reporter = static_cast<pid_t>(syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0));
#endif
        if (reporter == 0) {
            execve(reporterArgv_[0], reporterArgv_.data(), environ);
            _exit(127);
        }
        if (reporter > 0) {
            int status = 0;
            while (waitpid(reporter, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    const int current = currentSnapshot_;
    if (current >= 0) {
        const Snapshot& snapshot = snapshots_[current];
        const int file = open(snapshot.path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file >= 0) {
            const char* data = snapshot.content.data();
            size_t left = snapshot.content.size();
            while (left > 0) {
                const ssize_t written = write(file, data, left);
                if (written <= 0) break;
                data += written;
                left -= static_cast<size_t>(written);
            }
            close(file);
        }
    }
    _exit(0);
}

}  // namespace tessaro
