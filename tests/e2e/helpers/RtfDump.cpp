// Reads an RTF file with Tessaro's RTF reader and prints what it holds: "text: " and the plain
// text (line breaks as \n), then "bold: " and each run of bold characters. For scripts that
// check a rich-text file another program was handed.
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "rtf/RtfReader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rtf_dump FILE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) return 1;
    const std::string rtf{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextDocument document;
    tessaro::RtfReader().Read(rtf, document);
    std::printf("text: %s\n", document.toPlainText()
                                  .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                                  .toUtf8()
                                  .constData());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().fontWeight() >= QFont::Bold)
                std::printf("bold: %s\n", fragment.fragment().text().toUtf8().constData());
    return 0;
}
