// The page's records as JSON text, and the names they give kinds and icons.
#include "web/page_record.h"

#include "window_model/control_captions.h"

namespace page_record {

namespace {

// A JSON string: quotes and backslashes escaped, control characters as \u00XX; UTF-8 as it is.
void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Taken as unsigned, since plain char may be signed: byte 0xC3 of a UTF-8 letter would
        // then be negative, pass as below 0x20 and be escaped instead of copied.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// Opens the object before the first field and puts a comma before later ones; an empty fields_
// tells the two apart. A value must be appended right after it. Keys are not compared, so one
// given twice is written twice.
void JsonObject::key(std::string_view key) {
    fields_ += fields_.empty() ? '{' : ',';
    appendQuoted(fields_, key);
    fields_ += ':';
}

JsonObject& JsonObject::text(std::string_view key, std::string_view value) {
    // Called through this, because the parameter hides the method of the same name.
    this->key(key);
    appendQuoted(fields_, value);
    return *this;
}

JsonObject& JsonObject::number(std::string_view key, int value) {
    this->key(key);
    fields_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::flag(std::string_view key, bool set) {
    // Left before the key is written, as a key without a value would break the object.
    if (!set) return *this;
    this->key(key);
    fields_ += "true";
    return *this;
}

// An empty vector still writes its key, with [] as the value; the texts a and b give ["a","b"].
JsonObject& JsonObject::list(std::string_view key, const std::vector<std::string>& texts) {
    this->key(key);
    fields_ += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0) fields_ += ',';
        appendQuoted(fields_, texts[i]);
    }
    fields_ += ']';
    return *this;
}

// Closes a copy, so fields_ stays open: further fields can be added and the text taken again.
std::string JsonObject::str() const {
    // The opening brace comes with the first key, so without fields there is none to close.
    if (fields_.empty()) return "{}";
    std::string object = fields_;
    object += '}';
    return object;
}

std::string_view kindName(window_description::Kind kind) {
    switch (kind) {
        case window_description::Kind::Caption:
            return "caption";
        case window_description::Kind::Count:
            return "count";
        case window_description::Kind::Total:
            return "total";
        case window_description::Kind::Result:
            return "result";
    }
    // Reached only by a value that no case lists. With no default case, the compiler can warn when
    // a new kind is left out above.
    return "";
}

std::string_view iconName(message_dialog::MessageIcon icon) {
    switch (icon) {
        case message_dialog::MessageIcon::None:
            return "";
        case message_dialog::MessageIcon::Warning:
            return "warning";
        case message_dialog::MessageIcon::Error:
            return "error";
        case message_dialog::MessageIcon::Information:
            return "information";
        case message_dialog::MessageIcon::Question:
            return "question";
    }
    return "";
}

std::string controlRecord(const window_description::Control& control,
                          const page_layout::NarrowPlace& place) {
    namespace wd = window_description;
    // Each call returns the record itself, so the fields stand in the order of the chain. The
    // style bits are tested one by one: a bold, underlined control gets both flags, a plain one
    // none.
    JsonObject record;
    record.text("kind", kindName(control.kind))
        .text("name", control.name)
        .text("text", control.text)
        .flag("bold", (control.style & wd::kBold) != 0)
        .flag("underline", (control.style & wd::kUnderline) != 0)
        .flag("rightJustify", (control.style & wd::kRightJustify) != 0)
        .number("edge", control.edge)
        .number("top", control.top)
        .number("width", control.width)
        .number("height", control.height)
        .number("band", place.band)
        .number("narrowRow", place.row)
        .number("narrowColumn", place.column)
        .number("narrowSpan", place.span);
    // Screen readers name a field or result by its row caption and column heading.
    if (const auto captions = control_captions::captionsOf(control)) {
        // Without captions both fields are left out, not written empty.
        record.text("accessibleName", control_captions::accessibleNameOf(*captions))
            .text("accessibleDescription", control_captions::accessibleDescriptionOf(*captions));
    }
    return record.str();
}

}  // namespace page_record
