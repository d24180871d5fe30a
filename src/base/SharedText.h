#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tessaro {

// A text that never changes once made, held by reference: the capture, its repeat rule, the
// working clip and the take-over each hold the same bytes of a copied text (which may be 64 MB)
// instead of a copy each. Giving a holder another text changes that holder alone.
class SharedText {
  public:
    SharedText() = default;
    // Takes the text over without copying it (a copy when given a text that stays its owner's).
    // Not explicit, like the conversion back: a shared text stands wherever a text does.
    SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}

    // Valid while this holder, or another that shares it, keeps the text.
    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }
    std::string_view view() const { return str(); }

    bool empty() const { return str().empty(); }
    void clear() { text_.reset(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(std::string_view a, const SharedText& b) { return a == b.view(); }
    friend bool operator!=(const SharedText& a, std::string_view b) { return a.view() != b; }
    friend bool operator!=(std::string_view a, const SharedText& b) { return a != b.view(); }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const std::string& a, const SharedText& b) { return a == b.str(); }
    friend bool operator!=(const SharedText& a, const std::string& b) { return a.str() != b; }
    friend bool operator!=(const std::string& a, const SharedText& b) { return a != b.str(); }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend bool operator!=(const SharedText& a, const char* b) { return a.str() != b; }

  private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;
};

}  // namespace tessaro
