/*
 * Prefixes a name with the folder kExchangeVariable gives; unset or empty, the name stays as it
 * is.
 */
#include "files/exchange.h"

#include <cstdlib>
#include <string>

namespace files {

std::string ExchangeFileName(std::string_view name) {
  const char* folder = std::getenv(kExchangeVariable);
  if (folder == nullptr || *folder == '\0') return std::string(name);
  return std::string(folder) + "/" + std::string(name);
}

}  // namespace files
