/*
 * Answers clipboard reads from a QMimeData object in this process, so the deadlines go unused.
 * Targets lists Qt's formats and adds image/png when there is a picture without it; Data follows
 * the same rule and encodes the picture when that target is asked for. Without a data object the
 * list is empty and Data refuses.
 */
#include "platform/qt/MimeDataSource.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>

namespace tessaro {
namespace {

constexpr char kPictureTarget[] = "image/png";

}  // namespace

ClipboardReadStatus MimeDataSource::Targets(ReadDeadline, std::vector<std::string>& targets) {
    targets.clear();
    if (!data_) return ClipboardReadStatus::Got;
    for (const QString& format : data_->formats()) targets.push_back(format.toStdString());
    // Qt keeps a picture as a QImage; it is handed over as PNG, as Qt does for other programs.
    if (data_->hasImage() && !data_->hasFormat(kPictureTarget)) targets.push_back(kPictureTarget);
    return ClipboardReadStatus::Got;
}

ClipboardReadStatus MimeDataSource::Data(const std::string& target, ReadDeadline, std::size_t limit,
                                         TargetData& data) {
    data = TargetData{};
    if (!data_) return ClipboardReadStatus::Refused;
    const QString format = QString::fromStdString(target);
    QByteArray content;
    // PNG bytes already stored are preferred to encoding the picture anew.
    if (data_->hasFormat(format)) {
        content = data_->data(format);
    } else if (target == kPictureTarget && data_->hasImage()) {
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        if (!qvariant_cast<QImage>(data_->imageData()).save(&buffer, "PNG"))
            return ClipboardReadStatus::Refused;
    } else {
        return ClipboardReadStatus::Refused;
    }
    // The size is known only once the content is fetched or encoded, so the limit governs just
    // what is copied into `data`.
    if (static_cast<std::size_t>(content.size()) > limit) {
        data.offeredBytes = static_cast<std::uint64_t>(content.size());
        return ClipboardReadStatus::TooLarge;
    }
    data.bytes.assign(content.constData(), static_cast<std::size_t>(content.size()));
    return ClipboardReadStatus::Got;
}

}  // namespace tessaro
