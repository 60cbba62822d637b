/*
 * Normalizes text for screen-reader names in one pass. Control bytes only mark a pending blank,
 * which is written before the next visible byte and only once something has been written. This
 * drops leading, trailing and repeated blanks. The key and cell names are built from this
 * normalized text.
 */
#include "frame/accessible_names.h"

namespace fx {

namespace {

bool is_blank(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7F;
}

}  // namespace

std::string accessible_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool blank_pending = false;
    for (const char c : text) {
        if (is_blank(c)) {
            blank_pending = !out.empty();
            continue;
        }
        if (blank_pending) out += ' ';
        blank_pending = false;
        out += c;
    }
    return out;
}

std::string key_accessible_name(int k, std::string_view caption) {
    std::string name = "F" + std::to_string(k + 1);
    const std::string text = accessible_text(caption);
    if (!text.empty()) name += " " + text;
    return name;
}

std::string cell_accessible_name(std::string_view row, std::string_view column) {
    const std::size_t end = column.find_first_of("\r\n");
    const std::string r = accessible_text(row);
    const std::string c = accessible_text(column.substr(0, end == std::string_view::npos ? column.size() : end));
    // With either part empty there is no separator: an empty row and "Ofen" give "Ofen".
    if (r.empty() || c.empty()) return r + c;
    return r + ", " + c;
}

}  // namespace fx
