// A text of a fixed number of characters, as names, serial numbers and message texts are kept in the
// model, in record files and in controller words. Assigning cuts a longer value and pads a shorter one
// with blanks on the right, so the length never changes. A fresh text holds N characters of code 0,
// which is how a name looks before the configuration has been loaded. Characters are CP-1252 bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fx {

template <std::size_t N>
class FixText {
    static_assert(N > 0, "a fixed text holds at least one character");

public:
    FixText() { zeichen_.fill('\0'); }
    // Implicit on purpose: `name = "Ofen 1"` reads like the assignment it stands for.
    FixText(std::string_view wert) { assign(wert); }                      // NOLINT(google-explicit-constructor)
    FixText(const char* wert) { assign(std::string_view(wert)); }         // NOLINT(google-explicit-constructor)
    FixText(const std::string& wert) { assign(std::string_view(wert)); }  // NOLINT(google-explicit-constructor)

    FixText& operator=(std::string_view wert) {
        assign(wert);
        return *this;
    }
    FixText& operator=(const char* wert) { return *this = std::string_view(wert); }
    FixText& operator=(const std::string& wert) { return *this = std::string_view(wert); }

    // Takes the first N characters of wert, blanks after a shorter value.
    void assign(std::string_view wert) {
        const std::size_t n = std::min(N, wert.size());
        std::copy_n(wert.data(), n, zeichen_.data());
        std::fill(zeichen_.begin() + static_cast<std::ptrdiff_t>(n), zeichen_.end(), ' ');
    }

    static constexpr std::size_t size() { return N; }

    // All N characters, blanks and code-0 characters included.
    std::string_view view() const { return {zeichen_.data(), N}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)

    char& operator[](std::size_t i) { return zeichen_[i]; }
    char operator[](std::size_t i) const { return zeichen_[i]; }
    char* data() { return zeichen_.data(); }
    const char* data() const { return zeichen_.data(); }
    // The characters as a writable field, for routines that rewrite a text in place.
    std::span<char, N> feld() { return std::span<char, N>(zeichen_); }

    friend bool operator==(const FixText& a, const FixText& b) { return a.zeichen_ == b.zeichen_; }
    // Compares all N characters: "AB" equals a FixText<2> holding AB, not a FixText<4> holding AB + 2 blanks.
    friend bool operator==(const FixText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const FixText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const FixText& a, const std::string& b) { return a.view() == std::string_view(b); }

private:
    std::array<char, N> zeichen_;
};

}  // namespace fx
