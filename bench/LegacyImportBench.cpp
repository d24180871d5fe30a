// Figures for "Import Sets...": a set file of 10,000 records of the older format whose
// "clip.db" holds 1,000 blobs (800 whole texts of about 2 KB, 100 rich texts, 100 small
// pictures; the other records find no blob, the most lookups a record can cost), imported
// through the command as the window runs it (offscreen). The blob table has no index on its key,
// as nothing promises the old files one. Prints the median time of the import; never passes or
// fails.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "OffscreenApplication.h"
#include "app/lifecycle/Startup.h"
#include "context/App.h"
#include "library/pictures/PictureCodec.h"
#include "support/LegacyFiles.h"
#include "support/TestHome.h"

namespace tessaro {
namespace {

constexpr int kRecords = 10000;
constexpr int kWholeTexts = 800;
constexpr int kRichTexts = 100;
constexpr int kPictures = 100;

std::string SmallPicture(int i) {
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(QColor(i % 256, 100, 200));
    std::vector<unsigned char> bytes;
    std::string error;
    EncodePicture(image, PictureFormat::Jpeg, bytes, error);
    return std::string(bytes.begin(), bytes.end());
}

// Writes "bench.dbt" and "clip.db" into `folder`; false when they could not be written.
bool WriteOldSet(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> blobs;
    std::string set;
    set.reserve(static_cast<std::size_t>(kRecords) * kLegacyRecordSize);
    for (int i = 0; i < kRecords; ++i) {
        const std::string number = std::to_string(i);
        char type = 'T';
        if (i < kWholeTexts) {
            blobs.push_back({number + "T", std::string(2000, static_cast<char>('a' + i % 26))});
        } else if (i < kWholeTexts + kRichTexts) {
            blobs.push_back({number + "R", "{\\rtf1\\ansi{\\b rich} text number " + number + "}"});
        } else if (i < kWholeTexts + kRichTexts + kPictures) {
            blobs.push_back({number + "I", SmallPicture(i)});
            type = 'I';
        }
        set +=
            test::LegacyRecordBytes("Program " + number, "2004-05-06 07:08:09", number,
                                    "record text number " + number + std::string(150, 'x'), type);
    }
    test::WriteFile(folder + "bench.dbt", set);
    return test::WriteLegacyBlobs(folder + "clip.db", blobs);
}

}  // namespace
}  // namespace tessaro

int main(int argc, char** argv) {
    using namespace tessaro;
    bench::OffscreenApplication application(argc, argv);
    const int runs = bench::RunsAsked(argc, argv, 3);
    test::TempFolder files;
    if (!WriteOldSet(files.Path())) return 1;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        test::TestApp home;
        App& app = home.app;
        if (!StartUp(app)) return 1;
        home.dialogs.files.push_back(files.File("bench.dbt"));
        QElapsedTimer timer;
        timer.start();
        RunCommand(app, Command::ImportLegacySets);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const bool told =
            std::any_of(home.dialogs.shown.begin(), home.dialogs.shown.end(),
                        [](const ScriptedDialogs::Shown& box) { return box.kind == "message"; });
        if (app.state.activeSet != "bench" || told) {
            std::fprintf(stderr, "the import did not go through\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "Import %d records with %d blobs: median %.0f ms (min %.0f, max %.0f; aim under "
        "3000 ms)\n",
        kRecords, kWholeTexts + kRichTexts + kPictures, times[times.size() / 2], times.front(),
        times.back());
    return 0;
}
