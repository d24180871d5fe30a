#include "platform/mime/OfferedTargets.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/mime/TextDecoding.h"

namespace tessaro {
namespace {

std::string Png(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

OfferedTargets::OfferedTargets(const ClipboardContent& content) {
    if (content.text) {
        Offer(*content.text, {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"});
        Offer(Utf8ToLatin1(*content.text), {"STRING", "TEXT"});
    }
    if (content.rtf) Offer(*content.rtf, {"text/rtf", "application/rtf", "text/richtext"});
    if (content.picture) {
        std::string png = Png(*content.picture);
        if (!png.empty()) Offer(std::move(png), {"image/png"});
    }
}

void OfferedTargets::Offer(std::string bytes, const std::vector<std::string>& names) {
    forms_.push_back(std::move(bytes));
    for (const std::string& name : names) targets_.push_back({name, forms_.size() - 1});
}

std::vector<std::string> OfferedTargets::Names() const {
    std::vector<std::string> names;
    for (const Target& target : targets_) names.push_back(target.name);
    return names;
}

const std::string* OfferedTargets::Bytes(const std::string& target) const {
    for (const Target& offered : targets_)
        if (offered.name == target) return &forms_[offered.form];
    return nullptr;
}

}  // namespace tessaro
