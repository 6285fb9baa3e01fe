#include "data/ObjectPool.h"

#include <algorithm>

#include "data/AssetsLoader.h"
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
    if (std::find(list.begin(), list.end(), ref) != list.end()) {
        Log::Error("删除了两次{}", go->Id());
        return;
    }
    if (static_cast<int>(list.size()) < MaxCount) {
        Loans()[KeyOf(*go)] += 1;
        go->SetParent(gameObject());
        go->SetActive(false);
        list.push_back(ref);
    } else {
        Loans().erase(KeyOf(*go));  // its handle goes stale with it
        go->GetScene().Destroy(go);
    }
}

namespace {
// Filled as objects go back to the pool, never during static initialisation.
std::unordered_map<uint64_t, uint32_t> loans;
}  // namespace

std::unordered_map<uint64_t, uint32_t>& ObjectPool::Loans() { return loans; }

uint64_t ObjectPool::KeyOf(const GameObject& go) {
    ObjectHandle h = go.Handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

uint32_t ObjectPool::LoanOf(const GameObject& go) {
    auto it = Loans().find(KeyOf(go));
    return it == Loans().end() ? 0 : it->second;
}

void ObjectPool::Clear() { dict.clear(); }

size_t ObjectPool::IdleCount(const std::string& name) { return ListOf(name).size(); }

}  // namespace fm
