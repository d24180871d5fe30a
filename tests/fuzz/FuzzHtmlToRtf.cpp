// libFuzzer entry for the HTML a browser copies: any input must become RTF (or nothing) without
// a crash, a leak or undefined behaviour, and that RTF must be seven-bit and read back whole.
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rtf/RichTextHtml.h"
#include "rtf/RtfReader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// Qt reads HTML with the fonts of a running GUI application, as in the program.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    const std::string rtf = tessaro::RtfFromHtml(html);
    if (rtf.empty()) return 0;
    for (unsigned char c : rtf) Require(c < 0x80);
    QTextDocument document;
    Require(tessaro::RtfReader().Read(rtf, document).complete);
    return 0;
}
