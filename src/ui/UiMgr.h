#pragma once
// The menu manager. Only the calls the start sequence and the game controller make exist so far.
#include "data/SingleBehaviour.h"

namespace fm {

class UiMgr : public SingleBehaviour<UiMgr> {
public:
    void Init() {}
    template <class T>
    T* ShowMenu() { return nullptr; }
};

}  // namespace fm
