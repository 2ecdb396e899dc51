#pragma once

#include <string_view>

namespace tl::rules {

// Marks a text of the rules' tables that the game shows, for the catalog template: the shown
// layers translate it in `context` (this layer translates nothing).
constexpr std::string_view ShownText(std::string_view context, std::string_view english) {
  (void)context;
  return english;
}

}  // namespace tl::rules
