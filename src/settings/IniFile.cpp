#include "settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

namespace tessaro {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string TrimBlanksAndTabs(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SamePrefix(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

bool SameKey(const std::string& a, const std::string& b) {
    return a.size() == b.size() && SamePrefix(a, b);
}

}  // namespace

bool IniFile::Load(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    Parse(file.readAll().toStdString());
    return true;
}

void IniFile::Parse(const std::string& text) {
    entries_.clear();
    size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        line = TrimBlanksAndTabs(line);
        if (line.empty() || line.front() == ';' || line.front() == '[') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = TrimBlanksAndTabs(line.substr(0, equals));
        if (key.empty() || Find(key) != nullptr) continue;
        entries_.push_back({key, TrimBlanksAndTabs(line.substr(equals + 1))});
    }
}

const IniFile::Entry* IniFile::Find(const std::string& key) const {
    for (const Entry& entry : entries_)
        if (SameKey(entry.key, key)) return &entry;
    return nullptr;
}

std::string IniFile::Get(const std::string& key, const std::string& fallback) const {
    const Entry* entry = Find(key);
    return entry != nullptr ? entry->value : fallback;
}

std::vector<std::pair<std::string, std::string>> IniFile::EntriesStartingWith(
    const std::string& prefix) const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const Entry& entry : entries_)
        if (SamePrefix(entry.key, prefix))
            found.emplace_back(entry.key.substr(prefix.size()), entry.value);
    return found;
}

void IniFile::Set(const std::string& key, const std::string& value) {
    for (Entry& entry : entries_) {
        if (SameKey(entry.key, key)) {
            entry.value = value;
            return;
        }
    }
    entries_.push_back({key, value});
}

std::string IniFile::Text() const {
    std::string text;
    for (const Entry& entry : entries_) {
        std::string value = entry.value;
        for (char& c : value)
            if (c == '\r' || c == '\n') c = ' ';
        text += entry.key + " = " + value + "\r\n";
    }
    return text;
}

bool IniFile::Save(const std::string& path) const {
    QSaveFile file(QString::fromStdString(path));
    // A settings file in a folder we may not create files in can still be rewritten in place.
    // Only then: a folder that is writable but full would otherwise have the file truncated in
    // place and lose every setting when the write then fails.
    file.setDirectWriteFallback(!QFileInfo(QFileInfo(file.fileName()).absolutePath()).isWritable());
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = Text();
    // The bytes are only buffered by write(); a full disk shows at the flush, and QSaveFile's
    // commit would put the short file in place of the good one without a word.
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace tessaro
