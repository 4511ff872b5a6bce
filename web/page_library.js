// The JavaScript functions the C++ side calls (page_bridge.h), each with its C declaration
// above it. They read the texts (UTF-8, by first byte and length) and a record into its object,
// and hand over to the page script (page.js).
mergeInto(LibraryManager.library, {
  // void effectmaten_page_add_control(const char* record, std::size_t recordLength);
  effectmaten_page_add_control: function (record, recordLength) {
    effectmatenPage.addControl(JSON.parse(UTF8ToString(record, recordLength)));
  },
  // void effectmaten_page_finish_layout(const char* heading, std::size_t headingLength,
  //                                     int contentWidth, int contentHeight);
  effectmaten_page_finish_layout: function (heading, headingLength, contentWidth, contentHeight) {
    effectmatenPage.finishLayout(UTF8ToString(heading, headingLength), contentWidth,
                                 contentHeight);
  },
  // void effectmaten_page_add_tab_stop(const char* name, std::size_t nameLength);
  effectmaten_page_add_tab_stop: function (name, nameLength) {
    effectmatenPage.addTabStop(UTF8ToString(name, nameLength));
  },
  // void effectmaten_page_add_count_field(const char* name, std::size_t nameLength,
  //                                       int controlIndex, int maxLength);
  effectmaten_page_add_count_field: function (name, nameLength, index, maxLength) {
    effectmatenPage.addCountField(UTF8ToString(name, nameLength), index, maxLength);
  },
  // std::size_t effectmaten_page_field_text_length(const char* name, std::size_t nameLength);
  effectmaten_page_field_text_length: function (name, nameLength) {
    return lengthBytesUTF8(effectmatenPage.fieldText(UTF8ToString(name, nameLength)));
  },
  // void effectmaten_page_field_text(const char* name, std::size_t nameLength, char* buffer,
  //                                  std::size_t size);
  effectmaten_page_field_text: function (name, nameLength, buffer, size) {
    stringToUTF8(effectmatenPage.fieldText(UTF8ToString(name, nameLength)), buffer, size);
  },
  // void effectmaten_page_set_field_text(const char* name, std::size_t nameLength,
  //                                      const char* text, std::size_t textLength);
  effectmaten_page_set_field_text: function (name, nameLength, text, textLength) {
    effectmatenPage.setFieldText(UTF8ToString(name, nameLength), UTF8ToString(text, textLength));
  },
  // void effectmaten_page_set_text(const char* name, std::size_t nameLength, const char* text,
  //                                std::size_t textLength);
  effectmaten_page_set_text: function (name, nameLength, text, textLength) {
    effectmatenPage.setText(UTF8ToString(name, nameLength), UTF8ToString(text, textLength));
  },
  // void effectmaten_page_set_title(const char* title, std::size_t titleLength);
  effectmaten_page_set_title: function (title, titleLength) {
    effectmatenPage.setTitle(UTF8ToString(title, titleLength));
  },
  // void effectmaten_page_focus_field(const char* name, std::size_t nameLength);
  effectmaten_page_focus_field: function (name, nameLength) {
    effectmatenPage.focusField(UTF8ToString(name, nameLength));
  },
  // void effectmaten_page_set_fragment(const char* fragment, std::size_t fragmentLength);
  effectmaten_page_set_fragment: function (fragment, fragmentLength) {
    effectmatenPage.setFragment(UTF8ToString(fragment, fragmentLength));
  },
  // void effectmaten_page_begin_message(const char* kind, std::size_t kindLength,
  //     const char* title, std::size_t titleLength, const char* icon, std::size_t iconLength);
  effectmaten_page_begin_message: function (kind, kindLength, title, titleLength, icon,
                                            iconLength) {
    effectmatenPage.beginMessage(UTF8ToString(kind, kindLength), UTF8ToString(title, titleLength),
                                 UTF8ToString(icon, iconLength));
  },
  // void effectmaten_page_add_message_text(const char* text, std::size_t textLength, int marked);
  effectmaten_page_add_message_text: function (text, textLength, marked) {
    effectmatenPage.addMessageText(UTF8ToString(text, textLength), marked !== 0);
  },
  // void effectmaten_page_add_button(const char* name, std::size_t nameLength, int closes,
  //                                  int isDefault, int isCancel, unsigned accelerator);
  effectmaten_page_add_button: function (name, nameLength, closes, isDefault, isCancel,
                                         accelerator) {
    effectmatenPage.addButton(UTF8ToString(name, nameLength), closes !== 0, isDefault !== 0,
                              isCancel !== 0, accelerator >>> 0);
  },
  // void effectmaten_page_add_button_text(const char* text, std::size_t textLength, int marked);
  effectmaten_page_add_button_text: function (text, textLength, marked) {
    effectmatenPage.addButtonText(UTF8ToString(text, textLength), marked !== 0);
  },
  // void effectmaten_page_show_message();
  effectmaten_page_show_message: function () {
    effectmatenPage.showMessage();
  },
});
