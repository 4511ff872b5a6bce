// The JavaScript functions the C++ side calls (page_bridge.h), each with its C declaration
// above it. They turn pointers into strings (and a record into its object) and hand over to the
// page script (page.js).
mergeInto(LibraryManager.library, {
  // void effectmaten_page_add_control(const char* record);
  effectmaten_page_add_control: function (record) {
    effectmatenPage.addControl(JSON.parse(UTF8ToString(record)));
  },
  // void effectmaten_page_finish_layout(const char* heading, int contentWidth, int contentHeight);
  effectmaten_page_finish_layout: function (heading, contentWidth, contentHeight) {
    effectmatenPage.finishLayout(UTF8ToString(heading), contentWidth, contentHeight);
  },
  // void effectmaten_page_add_tab_stop(const char* name);
  effectmaten_page_add_tab_stop: function (name) {
    effectmatenPage.addTabStop(UTF8ToString(name));
  },
  // void effectmaten_page_add_count_field(const char* name, int controlIndex, int maxLength);
  effectmaten_page_add_count_field: function (name, index, maxLength) {
    effectmatenPage.addCountField(UTF8ToString(name), index, maxLength);
  },
  // std::size_t effectmaten_page_field_text_length(const char* name);
  effectmaten_page_field_text_length: function (name) {
    return lengthBytesUTF8(effectmatenPage.fieldText(UTF8ToString(name)));
  },
  // void effectmaten_page_field_text(const char* name, char* buffer, std::size_t size);
  effectmaten_page_field_text: function (name, buffer, size) {
    stringToUTF8(effectmatenPage.fieldText(UTF8ToString(name)), buffer, size);
  },
  // void effectmaten_page_set_field_text(const char* name, const char* text);
  effectmaten_page_set_field_text: function (name, text) {
    effectmatenPage.setFieldText(UTF8ToString(name), UTF8ToString(text));
  },
  // void effectmaten_page_set_text(const char* name, const char* text);
  effectmaten_page_set_text: function (name, text) {
    effectmatenPage.setText(UTF8ToString(name), UTF8ToString(text));
  },
  // void effectmaten_page_set_title(const char* title);
  effectmaten_page_set_title: function (title) {
    effectmatenPage.setTitle(UTF8ToString(title));
  },
  // void effectmaten_page_focus_field(const char* name);
  effectmaten_page_focus_field: function (name) {
    effectmatenPage.focusField(UTF8ToString(name));
  },
  // void effectmaten_page_set_fragment(const char* fragment);
  effectmaten_page_set_fragment: function (fragment) {
    effectmatenPage.setFragment(UTF8ToString(fragment));
  },
  // void effectmaten_page_begin_message(const char* kind, const char* title, const char* icon);
  effectmaten_page_begin_message: function (kind, title, icon) {
    effectmatenPage.beginMessage(UTF8ToString(kind), UTF8ToString(title), UTF8ToString(icon));
  },
  // void effectmaten_page_add_message_text(const char* text, int marked);
  effectmaten_page_add_message_text: function (text, marked) {
    effectmatenPage.addMessageText(UTF8ToString(text), marked !== 0);
  },
  // void effectmaten_page_add_button(const char* name, int closes, int isDefault, int isCancel,
  //                                  unsigned accelerator);
  effectmaten_page_add_button: function (name, closes, isDefault, isCancel, accelerator) {
    effectmatenPage.addButton(UTF8ToString(name), closes !== 0, isDefault !== 0, isCancel !== 0,
                              accelerator >>> 0);
  },
  // void effectmaten_page_add_button_text(const char* text, int marked);
  effectmaten_page_add_button_text: function (text, marked) {
    effectmatenPage.addButtonText(UTF8ToString(text), marked !== 0);
  },
  // void effectmaten_page_show_message();
  effectmaten_page_show_message: function () {
    effectmatenPage.showMessage();
  },
});
