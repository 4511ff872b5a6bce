// The application title in the page: document.title.
#include "web/application_window.h"

#include "web/page_bridge.h"

namespace {

std::string& storedTitle() {
    static std::string title;
    return title;
}

}  // namespace

void setApplicationTitle(std::string_view title) {
    storedTitle() = std::string(title);
    effectmaten_page_set_title(storedTitle().c_str());
}

const std::string& applicationTitle() { return storedTitle(); }
