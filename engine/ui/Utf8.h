#pragma once
// UTF-8 to code points and back. Malformed bytes read as U+FFFD.
#include <string>
#include <string_view>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
std::size_t CodePointCount(std::string_view text);

}  // namespace engine::ui
