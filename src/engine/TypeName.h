#pragma once
// The plain class name of a type ("Scheduler" for fm::Scheduler), used to name singleton objects.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace fm {

template <class T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}

}  // namespace fm
