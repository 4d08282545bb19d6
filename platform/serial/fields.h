#pragma once
// Length-prefixed fields ("5:hello3:abc") for the state a serial port hands to the program
// it is passed to.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::platform::serial {

std::string JoinFields(const std::vector<std::string>& fields);
// Nothing unless `bytes` is exactly such fields.
std::optional<std::vector<std::string>> SplitFields(std::string_view bytes);

}  // namespace zel::platform::serial
