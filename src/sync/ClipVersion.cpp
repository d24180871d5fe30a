/*
 * Turns one version of a clip into the JSON text of its header file and reads such text back,
 * judging whether it can be applied. Encoding and decoding walk the same table of field names, so
 * a field added there is both written and demanded. Texts pass through a pair of helpers that keep
 * bytes JSON cannot carry by switching to Base64 under a second key. Decoding checks the format
 * number first, then the identifying fields, then the content, and stops at the first fault with a
 * verdict and a reason. Pictures appear by name and checksum alone.
 */
#include "sync/ClipVersion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <utility>

namespace tessaro {
namespace {

// The texts of a clip, with their names in the file.
std::pair<const char*, std::string ClipContent::*> const kTextFields[] = {
    {"date", &ClipContent::date},
    {"source", &ClipContent::source},
    {"note", &ClipContent::note},
    {"text", &ClipContent::text},
    {"rtf", &ClipContent::rtf},
    {"html", &ClipContent::html},
    {"rtfFlag", &ClipContent::rtfFlag},
    {"htmlFlag", &ClipContent::htmlFlag},
    {"pictureFlag", &ClipContent::imageFlag},
};
const QString kBase64Suffix = QStringLiteral("Base64");

QString Key(const char* name) {
    return QString::fromLatin1(name);
}

// A text is written as it is when it is UTF-8, which nearly every clip is; other bytes (an RTF
// in a code page of its own) go as "<name>Base64", so nothing of them is lost.
void PutBytes(QJsonObject& object, const char* name, const std::string& bytes) {
    // Wraps the string's buffer without copying it, so `raw` must not outlive `bytes`.
    const QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const QString text = QString::fromUtf8(raw);
    // Invalid UTF-8 decodes to replacement characters, so the way back gives other bytes. A lone
    // byte E9 returns as EF BF BD, differs, and is stored as "6Q==". An empty text compares equal
    // and is still written, as "", because the reader takes an absent key for damage.
    if (text.toUtf8() == raw)
        object.insert(Key(name), text);
    else
        object.insert(Key(name) + kBase64Suffix, QString::fromLatin1(raw.toBase64()));
}

bool TakeBytes(const QJsonObject& object, const char* name, std::string& bytes) {
    const QJsonValue plain = object.value(Key(name));
    // The plain key wins when both are present. `bytes` is changed only on success.
    if (plain.isString()) {
        bytes = plain.toString().toStdString();
        return true;
    }
    const QJsonValue encoded = object.value(Key(name) + kBase64Suffix);
    if (!encoded.isString()) return false;
    // Without the abort option Qt skips characters outside the alphabet, and a damaged text would
    // come back as different bytes instead of being refused.
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return false;
    bytes = decoded.decoded.toStdString();
    return true;
}

// Ids become parts of file names: letters, digits and dashes only.
bool IsPlainId(const QString& id) {
    // A clip id is a device id plus a dash and 16 hex digits, 17 characters more, so a device id
    // over 47 characters leads to clip ids refused here.
    if (id.isEmpty() || id.size() > 64) return false;
    for (const QChar c : id)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'))
            return false;
    return true;
}

DecodedVersion Refusal(VersionVerdict verdict, std::string reason) {
    DecodedVersion decoded;
    decoded.verdict = verdict;
    decoded.reason = std::move(reason);
    return decoded;
}

}  // namespace

std::string EncodeVersion(const ClipVersion& version) {
    QJsonObject object;
    object.insert(QStringLiteral("format"), version.format);
    object.insert(QStringLiteral("clip"), QString::fromStdString(version.clipId));
    object.insert(QStringLiteral("device"), QString::fromStdString(version.stamp.device));
    // JSON numbers are doubles here, exact for whole numbers up to 2^53 (about 9.0e15); present
    // times in milliseconds are about 1.7e12.
    object.insert(QStringLiteral("time"), static_cast<double>(version.stamp.time));
    object.insert(QStringLiteral("deleted"), version.deleted);
    PutBytes(object, "set", version.set);
    // A deletion marker ends with its set; the decoder returns at the same point and asks for no
    // content.
    if (!version.deleted) {
        for (const auto& [name, field] : kTextFields) PutBytes(object, name, version.content.*field);
        if (!version.pictureName.empty()) {
            object.insert(QStringLiteral("picture"), QString::fromStdString(version.pictureName));
            object.insert(QStringLiteral("pictureSha256"),
                          QString::fromStdString(version.pictureSha256));
        }
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

DecodedVersion DecodeVersion(const std::string& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError)
        return Refusal(VersionVerdict::Damaged, "not readable JSON (" + error.errorString().toStdString() + ")");
    if (!document.isObject()) return Refusal(VersionVerdict::Damaged, "no JSON object");
    const QJsonObject object = document.object();
    const QJsonValue format = object.value(QStringLiteral("format"));
    if (!format.isDouble() || format.toDouble() < 1)
        return Refusal(VersionVerdict::Damaged, "no format number");
    // Tested before the other fields are looked at, since a newer format may name or shape them
    // differently. The scan sets such a file aside until it changes, whereas a damaged one is read
    // again at each scan.
    if (format.toDouble() > kVersionFormat)
        return Refusal(VersionVerdict::NewerFormat,
                       "written in format " + std::to_string(format.toInt()) +
                           ", newer than this program reads");
    // Filled in step by step; a refusal further down returns a fresh result, so half-read fields
    // do not reach the caller.
    DecodedVersion decoded;
    ClipVersion& version = decoded.version;
    version.format = format.toInt();
    const QJsonValue clip = object.value(QStringLiteral("clip"));
    const QJsonValue device = object.value(QStringLiteral("device"));
    const QJsonValue time = object.value(QStringLiteral("time"));
    const QJsonValue deleted = object.value(QStringLiteral("deleted"));
    // A missing or non-string id reads as an empty string, which IsPlainId refuses, so absence
    // needs no test of its own.
    if (!IsPlainId(clip.toString()) || !IsPlainId(device.toString()) || !time.isDouble() ||
        !deleted.isBool())
        return Refusal(VersionVerdict::Damaged, "the clip, device, time or deletion is missing");
    version.clipId = clip.toString().toStdString();
    version.stamp.device = device.toString().toStdString();
    version.stamp.time = static_cast<long long>(time.toDouble());
    version.deleted = deleted.toBool();
    if (!TakeBytes(object, "set", version.set))
        return Refusal(VersionVerdict::Damaged, "the set is missing");
    if (version.deleted) {
        decoded.verdict = VersionVerdict::Applicable;
        return decoded;
    }
    // A version is the whole clip, so an absent field cannot mean "unchanged": one missing text
    // refuses the file.
    for (const auto& [name, field] : kTextFields)
        if (!TakeBytes(object, name, version.content.*field))
            return Refusal(VersionVerdict::Damaged, std::string("the ") + name + " is missing");
    const QJsonValue picture = object.value(QStringLiteral("picture"));
    if (picture.isString()) {
        version.pictureName = picture.toString().toStdString();
        version.pictureSha256 = object.value(QStringLiteral("pictureSha256")).toString().toStdString();
        // A picture's name is a file beside this one, never a path elsewhere.
        if (version.pictureName.empty() || version.pictureName.find('/') != std::string::npos ||
            version.pictureName.front() == '.')
            return Refusal(VersionVerdict::Damaged, "the picture's name is no file beside it");
    }
    decoded.verdict = VersionVerdict::Applicable;
    return decoded;
}

}  // namespace tessaro
