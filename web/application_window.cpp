// The application title in the page: document.title.
#include "web/application_window.h"

#include "web/page_calls.h"

namespace {

std::string& storedTitle() {
    static std::string title;
    return title;
}

}  // namespace

void setApplicationTitle(std::string_view title) {
    storedTitle() = std::string(title);
    page::setTitle(storedTitle());
}

const std::string& applicationTitle() { return storedTitle(); }
