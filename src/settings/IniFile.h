#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessaro {

// The "key = value" text of the settings file. Keys match without regard to ASCII case; the
// first spelling written is kept. Lines are written with CR LF, as UTF-8 without a byte-order mark.
class IniFile {
  public:
    // Reads the entries of the file at `path`; false when it cannot be opened for reading.
    bool Load(const std::string& path);
    // Replaces the entries with those of `text`. A leading UTF-8 byte-order mark, ";" comment
    // lines, "[group]" lines and lines without "=" are skipped; blanks and tabs around keys and
    // values are dropped. When a key repeats, its first value counts.
    void Parse(const std::string& text);

    // The value of `key`, or `fallback` when the key is missing.
    std::string Get(const std::string& key, const std::string& fallback) const;
    // The entries whose keys begin with `prefix` (ASCII case ignored), in order, each as its key
    // without the prefix and its value: the keys that name something, one key per thing.
    std::vector<std::pair<std::string, std::string>> EntriesStartingWith(
        const std::string& prefix) const;
    // Adds an entry at the end, or replaces the value of an existing key in place.
    void Set(const std::string& key, const std::string& value);

    // One "key = value" line per entry, in order. Line breaks inside a value become blanks so a
    // value can never add lines (and keys) of its own.
    std::string Text() const;
    // Writes the file anew (through a temporary file, so a crash never leaves half a file);
    // false when it cannot be created.
    bool Save(const std::string& path) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    const Entry* Find(const std::string& key) const;

    std::vector<Entry> entries_;
};

}  // namespace tessaro
