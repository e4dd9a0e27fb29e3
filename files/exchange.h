// Where the designer and the file selector exchange a request and its answer
// (FSELECT.INI, FSELECT.DAT): in the workspace, unless the environment names
// a folder of the designer's own (a designer that may not write in the
// workspace names one for the programs it starts).
#pragma once

#include <string>
#include <string_view>

namespace files {

inline constexpr const char* kExchangeVariable = "NORVANE_EXCHANGE";

// The name of the exchange file `name` (a name in the workspace) where the
// exchange takes place.
std::string ExchangeFileName(std::string_view name);

}  // namespace files
