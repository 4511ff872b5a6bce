// The application title in the page: the browser tab's title.
#pragma once

#include <string>
#include <string_view>

void setApplicationTitle(std::string_view title);
// The title as last set; empty until the creation handler has set it.
const std::string& applicationTitle();
