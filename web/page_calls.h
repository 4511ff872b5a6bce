// The page's functions (page_bridge.h) as C++ calls: texts as string views, flags as bools.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace page {

// One control's record (page_record.h), in creation order.
void addControl(std::string_view record);
void finishLayout(std::string_view heading, int contentWidth, int contentHeight);
void addTabStop(std::string_view name);
void addCountField(std::string_view name, std::size_t controlIndex, int maxLength);

std::string fieldText(std::string_view name);
void setFieldText(std::string_view name, std::string_view text);
void setText(std::string_view name, std::string_view text);
void setTitle(std::string_view title);
void focusField(std::string_view name);
void setFragment(std::string_view fragment);

// `icon` by its page_record::iconName.
void beginMessage(std::string_view kind, std::string_view title, std::string_view icon);
void addMessageText(std::string_view text, bool marked);
// `closes`: pressing the button closes the message (every button but Help).
void addButton(std::string_view name, bool closes, bool isDefault, bool isCancel,
               char32_t accelerator);
void addButtonText(std::string_view text, bool marked);
void showMessage();

}  // namespace page
