/*
 * Turns one clipboard content into byte strings when it is constructed and afterwards only looks
 * them up by target name. The constructor passes each form to Offer, which stores the bytes once
 * in forms_ and lets several names in targets_ refer to them by index. Names, Bytes and Read then
 * walk targets_, while KindOf works from the name lists alone and needs no object.
 */
#include "platform/mime/OfferedTargets.h"

#include <QBuffer>
#include <QByteArray>
#include <algorithm>

#include "platform/mime/TextDecoding.h"

namespace tessaro {
namespace {

const std::vector<std::string> kTextNames = {"text/plain;charset=utf-8", "UTF8_STRING",
                                             "text/plain"};
const std::vector<std::string> kLatin1Names = {"STRING", "TEXT"};
const std::vector<std::string> kRtfNames = {"text/rtf", "application/rtf", "text/richtext"};
const std::string kHtmlName = "text/html";
const std::string kPngName = "image/png";

bool Among(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Png(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture and a failed encoding both give an empty string, which the constructor takes
    // as having no picture to offer.
    if (picture.isNull() || !picture.save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

OfferedTargets::OfferedTargets(const ClipboardContent& content) {
    if (content.text) {
        Offer(*content.text, kTextNames);
        Offer(Utf8ToLatin1(*content.text), kLatin1Names);
    }
    if (content.rtf) Offer(*content.rtf, kRtfNames);
    if (content.html) Offer(*content.html, {kHtmlName});
    if (content.picture) {
        std::string png = Png(*content.picture);
        if (!png.empty()) Offer(std::move(png), {kPngName});
    }
}

void OfferedTargets::Offer(std::string bytes, const std::vector<std::string>& names) {
    forms_.push_back(std::move(bytes));
    // The index is taken after the push, so it is the entry just added: a content's text becomes
    // form 0 under three names, its Latin-1 copy form 1 under two.
    for (const std::string& name : names) targets_.push_back({name, forms_.size() - 1});
}

std::vector<std::string> OfferedTargets::Names() const {
    std::vector<std::string> names;
    for (const Target& target : targets_) names.push_back(target.name);
    return names;
}

// The pointer leads into forms_, so it must not be kept longer than this object.
const std::string* OfferedTargets::Bytes(const std::string& target) const {
    for (const Target& offered : targets_)
        if (offered.name == target) return &forms_[offered.form];
    return nullptr;
}

ClipboardReadStatus OfferedTargets::Read(const std::string& target, std::size_t limit,
                                         TargetData& data) const {
    data = TargetData{};
    const std::string* served = Bytes(target);
    if (!served) return ClipboardReadStatus::Refused;
    // A form of exactly `limit` bytes is still handed over.
    if (served->size() > limit) {
        data.offeredBytes = served->size();
        return ClipboardReadStatus::TooLarge;
    }
    data.bytes = *served;
    return ClipboardReadStatus::Got;
}

FetchedTarget OfferedTargets::KindOf(const std::string& target) {
    if (Among(target, kTextNames) || Among(target, kLatin1Names)) return FetchedTarget::Text;
    if (Among(target, kRtfNames) || target == kHtmlName) return FetchedTarget::RichText;
    if (target == kPngName) return FetchedTarget::Picture;
    // Any name outside the lists ends up here.
    return FetchedTarget::List;
}

}  // namespace tessaro
