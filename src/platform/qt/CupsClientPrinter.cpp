#include "platform/qt/CupsClientPrinter.h"

#include <QProcess>
#include <QStringList>

namespace tessaro {
namespace {

// lp hands the job over and ends; it never waits for the paper.
constexpr int kStartMs = 5000;
constexpr int kAnswerMs = 30000;

}  // namespace

std::string RefusalReason(const std::string& clientOutput) {
    const QString output = QString::fromStdString(clientOutput).trimmed();
    // lp says this both when no queue exists and when none is the default.
    if (output.contains(QStringLiteral("No default destination"), Qt::CaseInsensitive))
        return "No printer is set up. Add one in the system's printer settings.";
    if (output.contains(QStringLiteral("not responding"), Qt::CaseInsensitive) ||
        output.contains(QStringLiteral("Unable to connect"), Qt::CaseInsensitive))
        return "The print service (CUPS) is not running. Start it, then print again.";
    if (output.isEmpty()) return "The print service refused the job.";
    return "The print service refused the job: " + output.toStdString();
}

PrintOutcome CupsClientPrinter::PrintTextFile(const std::string& path) {
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    // "--" ends the options: a file name that starts with "-" is still a file.
    client.start(QStringLiteral("lp"), {QStringLiteral("--"), QString::fromStdString(path)});
    if (!client.waitForStarted(kStartMs))
        return {false,
                "The print service's client (lp) is not installed. Install CUPS (the cups and "
                "cups-bsd packages), then print again."};
    if (!client.waitForFinished(kAnswerMs)) {
        client.kill();
        client.waitForFinished();
        return {false, "The print service did not answer. Check that CUPS is running."};
    }
    if (client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0) return {true, {}};
    return {false, RefusalReason(client.readAll().toStdString())};
}

}  // namespace tessaro
