#include "vars/env_manager.h"

#include "base/exceptions.h"
#include "frame/constants.h"

const char* const EnvManager::kDefaultName = "TovelkaSeries_EnvManager";
const char* const EnvManager::kRegistryKey = "Software\\Orun_Macro\\TovelkaSeries\\Env";

EnvManager::EnvManager(const StringBuffer& areaName, const StringBuffer& registryKey)
    : name_(areaName), registryKey_(registryKey), heap_(name_) {
    // Loading happens in the same hold of the mutex as the creation, so no
    // other process can add a variable to the area before the registry's.
    SharedHeap::Lock lock(heap_);
    if (heap_.Attach()) LoadRegistry();
}

EnvManager::~EnvManager() {
    try {
        SharedHeap::Lock lock(heap_);
        if (heap_.IsLastHolder()) SaveRegistry();
        heap_.Detach();
    } catch (...) {
        // The mutex cannot be had: the view is unmapped with the heap.
    }
}

void EnvManager::Set(const StringBuffer& name, const StringBuffer& value) {
    if (name.IsEmpty()) return;
    SharedHeap::Lock lock(heap_);
    VariableList::Place place = list_.Find(name);
    if (place.node)
        list_.Replace(place.node, value);
    else
        list_.Insert(place.last, name, value);
    if (IsPersistent(name)) StoreInRegistry(name, value);
}

StringBuffer EnvManager::Get(const StringBuffer& name) {
    if (name.IsEmpty()) return EmptyString;
    SharedHeap::Lock lock(heap_);
    VariableList::Place place = list_.Find(name);
    if (!place.node) return EmptyString;
    return list_.Value(place.node);
}

bool EnvManager::Exists(const StringBuffer& name) {
    if (name.IsEmpty()) return false;
    SharedHeap::Lock lock(heap_);
    return list_.Find(name).node != 0;
}

void EnvManager::Delete(const StringBuffer& name) {
    if (name.IsEmpty()) return;
    SharedHeap::Lock lock(heap_);
    VariableList::Place place = list_.Find(name);
    if (place.node) {
        if (cursor_ == place.node) cursor_ = list_.Next(place.node);
        list_.Remove(place);
    }
    if (IsPersistent(name)) RemoveFromRegistry(name);
}

bool EnvManager::Restart() {
    SharedHeap::Lock lock(heap_);
    cursor_ = heap_.Head();
    return cursor_ != 0;
}

StringBuffer EnvManager::Next() {
    if (!cursor_) return EmptyString;
    uint64_t at = cursor_;
    cursor_ = 0;  // a failure below ends the enumeration
    SharedHeap::Lock lock(heap_);
    // Another process may have deleted the variable under the cursor; its
    // storage is only followed while it is still on the list.
    if (!list_.OnList(at)) return EmptyString;
    StringBuffer name = list_.Name(at);
    cursor_ = list_.Next(at);
    return name;
}
