#pragma once
// The plain class name of a type ("Scheduler" for fm::Scheduler), used to name singleton objects and to
// find a menu by the name its layout gives it.
#include <string>
#include <typeinfo>

namespace fm {

std::string TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = TypeName(typeid(T));
    return name;
}

}  // namespace fm
