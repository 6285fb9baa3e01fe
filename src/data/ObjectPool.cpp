/*
 * Objects circulate between the scene and one idle queue per name: Pop takes from the front, push
 * appends at the back. The object's name is the key on return, so Pop names a new object after its
 * template, and one renamed while out is filed under its new name. push also counts ended loans,
 * which is how a PoolRef notices a give-back.
 */
#include "data/ObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/AssetsLoader.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace fm {

void ObjectPool::Awake() { gameObject()->dontDestroyOnLoad = true; }

std::deque<ObjectRef>& ObjectPool::ListOf(const std::string& name) {
    auto& list = dict[name];
    // Someone may have destroyed an idle object directly; such entries are forgotten.
    list.erase(std::remove_if(list.begin(), list.end(), [](const ObjectRef& r) { return !r.Get(); }), list.end());
    return list;
}

Task<GameObject*> ObjectPool::Pop(std::string name, GameObject* parent) {
    auto& list = dict[name];
    // Someone may have destroyed an idle object directly; such entries are dropped as they come up.
    while (!list.empty() && !list.front().Get()) list.pop_front();
    if (!list.empty()) {
        GameObject* go = list.front().Get();
        list.pop_front();
        go->SetActive(true);
        go->SetParent(parent);
        co_return go;
    }
    ObjectRef parentRef(parent);
    auto tmpl = co_await AssetsLoader::LoadTemplateAsync(name);
    if (!tmpl) co_return nullptr;  // the loader logged why
    GameObject* liveParent = parentRef.Get();
    // A parent that was null from the start is a valid request for the scene root; only one lost
    // during the await fails.
    if (parent && !liveParent) {
        Log::Error("object \"{}\" not made: its parent was destroyed while the template loaded", name);
        co_return nullptr;
    }
    try {
        GameObject* go = tmpl->Instantiate(App::Current().GetScene(), liveParent);
        go->SetName(name);
        go->SetActive(true);
        co_return go;
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
        App::Current().Quit(kConfigErrorStatus);  // a template with a bad field value: a configuration error
        co_return nullptr;
    }
}

void ObjectPool::push(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    auto& list = ListOf(go->Name());
    ObjectRef ref(go);
    // A second entry for the same object would let Pop lend it to two users at once.
    if (std::find(list.begin(), list.end(), ref) != list.end()) {
        Log::Error("删除了两次{}", go->Id());
        return;
    }
    if (static_cast<int>(list.size()) < MaxCount) {
        ObjectHandle h = go->Handle();
        if (h.index >= loans_.size()) loans_.resize(h.index + 1);
        // A reused slot starts counting afresh: with {2, 3} stored, an object of generation 3
        // resets it to {3, 0}, and the increment below makes LoanOf go from 0 to 1.
        if (loans_[h.index].generation != h.generation) loans_[h.index] = {h.generation, 0};
        loans_[h.index].ended += 1;
        go->SetParent(gameObject());
        go->SetActive(false);
        list.push_back(ref);
    } else {
        go->GetScene().Destroy(go);
    }
}

void ObjectPool::Clear() { dict.clear(); }

size_t ObjectPool::IdleCount(const std::string& name) { return ListOf(name).size(); }

}  // namespace fm
