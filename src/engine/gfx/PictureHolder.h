#pragma once
// Something that shows one picture by art key (a sprite, a UI image); animations drive it.
#include <string>

namespace fm {

class PictureHolder {
public:
    virtual ~PictureHolder() = default;
    virtual void SetPicture(const std::string& key) = 0;
    virtual const std::string& Picture() const = 0;
};

}  // namespace fm
