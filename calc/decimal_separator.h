// The character written between the integer part and the decimals.
#pragma once

#include <cstddef>
#include <string_view>

// One character in UTF-8: the first character of the user's decimal-point
// setting, or "." when that setting is empty.
class DecimalSeparator {
  public:
    constexpr DecimalSeparator() = default;

    // Takes the first UTF-8 character of `setting`; an empty or malformed
    // setting gives ".".
    explicit constexpr DecimalSeparator(std::string_view setting) {
        if (setting.empty()) return;
        const auto lead = static_cast<unsigned char>(setting[0]);
        std::size_t n = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        if (n == 0 || n > setting.size()) return;
        for (std::size_t i = 1; i < n; ++i)
            if ((static_cast<unsigned char>(setting[i]) & 0xC0) != 0x80) return;
        for (std::size_t i = 0; i < n; ++i) bytes_[i] = setting[i];
        size_ = n;
    }

    constexpr std::string_view view() const { return {bytes_, size_}; }

  private:
    char bytes_[4] = {'.', 0, 0, 0};
    std::size_t size_ = 1;
};
