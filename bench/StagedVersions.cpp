/*
 * Prepares a burst of incoming clip versions in two steps, so that the slow generating and writing
 * is over before the files appear in the target folder. The list of names links the steps: staging
 * records each header before its picture, and the renaming walks that list backwards.
 */
#include "StagedVersions.h"

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <cstdio>

#include "BenchDatabase.h"
#include "sync/VersionFiles.h"

namespace tessaro::bench {
namespace {

constexpr char kOtherDevice[] = "0123456789abcdef";
constexpr long long kFirstStamp = 1767400000000LL;

// A PNG of noise, its own for each `seed`: noise does not compress, so 200 x 100 pixels make
// about 60 KB.
std::string NoisePicture(int seed) {
    QImage image(200, 100, QImage::Format_RGB888);
    // The multiplier is odd, so different seeds give different start states modulo 2^32.
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(seed) * 2654435761u;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width() * 3; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            line[x] = static_cast<uchar>(state);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace

bool StageVersions(const std::string& staging, const std::string& set, int clips, bool pictures,
                   std::vector<std::string>& names) {
    names.clear();
    for (int i = 0; i < clips; ++i) {
        ClipVersion version;
        version.clipId = std::string(kOtherDevice) + "-" + std::to_string(i + 1);
        // Stamps rise by one per clip, so no two clips of a batch share one.
        version.stamp = {kFirstStamp + i, kOtherDevice};
        version.set = set;
        ClipContent& content = version.content;
        content.date = "2027-01-03  18:00:00";
        content.rtfFlag = content.htmlFlag = "N";
        content.imageFlag = pictures ? "Y" : "N";
        content.source = "bench";
        content.note = " ";
        content.text = BenchClipText(i);
        content.rtf = content.html = " ";
        if (pictures) content.picture = NoisePicture(i);
        // A failure leaves the files written so far in staging, with their names already listed.
        if (!WriteVersionFiles(staging, version)) return false;
        names.push_back(VersionFileName(version));
        if (pictures) names.push_back(version.pictureName);
    }
    return true;
}

bool RenameInto(const std::string& staging, const std::vector<std::string>& names,
                const std::string& folder) {
    bool moved = true;
    // Backwards, header 1, picture 1, header 2, picture 2 becomes picture 2, header 2, picture 1,
    // header 1. The rename stands before `moved` in the condition, so one failure doesn't keep the
    // remaining files from being tried.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        moved = std::rename((staging + "/" + *name).c_str(), (folder + "/" + *name).c_str()) == 0 &&
                moved;
    return moved;
}

}  // namespace tessaro::bench
