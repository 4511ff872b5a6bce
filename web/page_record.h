// What the page is told as data: each control as one record, a JSON object whose fields and
// names (kind, style, icon) say what they are, so that the page's script copies no C++ constant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/page_layout.h"
#include "window_model/message_dialog.h"
#include "window_model/window_description.h"

namespace page_record {

// The text of one JSON object, written field by field in the order given.
class JsonObject {
  public:
    JsonObject& text(std::string_view key, std::string_view value);
    JsonObject& number(std::string_view key, int value);
    // `true` when set; left out otherwise, which the page reads as false.
    JsonObject& flag(std::string_view key, bool set);
    JsonObject& list(std::string_view key, const std::vector<std::string>& texts);
    // The object, closed.
    std::string str() const;

  private:
    void key(std::string_view key);
    std::string fields_;
};

// The names the page knows a control's kind and a message's icon by: "caption", "count",
// "total", "result"; "warning", "error", "information", "question", and "" for no icon (the
// page's style has an `icon-` rule for each).
std::string_view kindName(window_description::Kind kind);
std::string_view iconName(message_dialog::MessageIcon icon);

// The record of a control of the window description: its kind, name, text and style, its
// designed place, its place in the narrow layout, and, for a field or result, what a screen
// reader calls it.
std::string controlRecord(const window_description::Control& control,
                          const page_layout::NarrowPlace& place);

}  // namespace page_record
