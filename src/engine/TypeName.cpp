/*
 * Demangles a type's name and keeps what follows the last "::"; if demangling fails, it starts
 * from the raw name.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fm {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc.
    std::free(demangled);
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace fm
