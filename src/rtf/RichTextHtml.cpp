#include "rtf/RichTextHtml.h"

#include <QFont>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

namespace tessaro {
namespace {

// A document that loads nothing an HTML text names: copied web pages refer to pictures, style
// sheets and files that must neither be read from disk nor fetched for a clip.
class SealedTextDocument : public QTextDocument {
  public:
    SealedTextDocument() {
        // A provider set for the whole program would be asked before loadResource.
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

  protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

}  // namespace

std::string RtfFromHtml(const std::string& html) {
    SealedTextDocument document;
    document.setUndoRedoEnabled(false);
    // Text the HTML gives no font or size keeps a browser's usual one (16 px) in the RTF.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    // Pictures are left out of the RTF: a copy of nothing but pictures keeps no rich text.
    if (document.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed().isEmpty())
        return {};
    return RtfWriter().Write(document);
}

std::string HtmlFromRtf(const std::string& rtf) {
    QTextDocument document;
    RtfReader().Read(rtf, document);
    return HtmlFromDocument(document);
}

std::string HtmlFromDocument(const QTextDocument& document) {
    return document.toHtml().toStdString();
}

}  // namespace tessaro
