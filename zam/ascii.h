// Character classes of the C locale, whatever locale the host process has set.
#pragma once

namespace zam::ascii {

constexpr bool is_upper(char32_t c) noexcept {
    return c >= 'A' && c <= 'Z';
}

constexpr bool is_lower(char32_t c) noexcept {
    return c >= 'a' && c <= 'z';
}

constexpr bool is_digit(char32_t c) noexcept {
    return c >= '0' && c <= '9';
}

template <class Char>
constexpr Char to_lower(Char c) noexcept {
    return is_upper(c) ? static_cast<Char>(c - 'A' + 'a') : c;
}

}  // namespace zam::ascii
