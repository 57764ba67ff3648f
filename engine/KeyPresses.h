#pragma once
// Keys of a hardware keyboard that went down, by the names the players give
// them ("Space"). A player presses a key between frames; every component asks
// in the frame that follows, and only then is the press seen. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Runtime;

namespace KeyPresses {

void Press(const Runtime& runtime, std::string key);
bool WentDown(const Runtime& runtime, std::string_view key);

}  // namespace KeyPresses

}  // namespace engine
