// Input-script lines and presentation texts that the end-to-end tests of the
// designer share.
#pragma once

#include <string>

namespace designer_scripts {

// The toolbar's "Add", "Action Wait" (the list scrolled down four rows), the
// Add window's "Add": one change.
inline const std::string kAddWait =
    "click 301 56\nclick 166 203\nclick 166 203\nclick 166 203\nclick 166 203\n"
    "click 100 199\nclick 78 236\n";
// What the designer saves after one (two) of those changes, and of nothing.
inline const std::string kOneWait = "usemouse\r\npage\r\n1\r\nwait\r\npagesplit\r\n";
inline const std::string kTwoWaits = "usemouse\r\npage\r\n1\r\nwait\r\nwait\r\npagesplit\r\n";
inline const std::string kEmpty = "usemouse\r\npage\r\n1\r\npagesplit\r\n";

}  // namespace designer_scripts
