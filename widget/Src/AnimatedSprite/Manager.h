// A reference-counted cache of named items: add hands out ids (from 1, never
// reused while the manager lives), del drops one reference and deletes the
// item with its last. Derived managers say how an item is made (add).
#pragma once

#include "widget/Src/AnimatedSprite/ManagedItem.h"

#include <map>
#include <string>

template <class Id>
class Manager {
public:
    Manager() : mNameMap(), mItemMap(), mLastId(0) {}
    // Deletes every item, referenced or not.
    virtual ~Manager()
    {
        for (typename std::map<std::string, Id>::value_type const& entry : mNameMap) {
            doDelete(entry.second);
        }
        for (typename std::map<Id, ManagedItem*>::value_type& entry : mItemMap) {
            delete entry.second;
        }
        mNameMap.clear();
        mItemMap.clear();
    }
    Manager(Manager const&) = delete;
    Manager& operator=(Manager const&) = delete;

    // The item's id with one reference more; 0 when it cannot be made.
    virtual Id add(std::string const& name) = 0;
    // Called before an item is removed; nothing in this family.
    virtual void doDelete(Id) {}
    // Removes and deletes the item whatever its count; unknown ids do nothing.
    virtual void delAllRef(Id id)
    {
        typename std::map<Id, ManagedItem*>::iterator const found = mItemMap.find(id);
        if (found == mItemMap.end() || found->second == nullptr) {
            return;
        }
        remove(found);
    }
    // One reference less; the last removes and deletes the item.
    virtual void del(Id id)
    {
        typename std::map<Id, ManagedItem*>::iterator const found = mItemMap.find(id);
        if (found == mItemMap.end() || found->second == nullptr) {
            return;
        }
        if (found->second->mRefCount > 0) {
            --found->second->mRefCount;
        }
        if (found->second->mRefCount != 0) {
            return;
        }
        remove(found);
    }

    // The item held under id, or null.
    ManagedItem* findItem(Id id) const
    {
        typename std::map<Id, ManagedItem*>::const_iterator const found = mItemMap.find(id);
        return found != mItemMap.end() ? found->second : nullptr;
    }
    // The id of the item named name, or 0.
    Id findId(std::string const& name) const
    {
        typename std::map<std::string, Id>::const_iterator const found = mNameMap.find(name);
        return found != mNameMap.end() ? found->second : Id(0);
    }
    std::size_t getItemCount() const { return mItemMap.size(); }

protected:
    // Enters a freshly made item under the next id with one reference.
    Id enter(ManagedItem* item)
    {
        Id const id = ++mLastId;
        mNameMap[item->mName] = id;
        item->mRefCount = 1;
        mItemMap[id] = item;
        return id;
    }

    std::map<std::string, Id> mNameMap;
    std::map<Id, ManagedItem*> mItemMap;  // owned
    Id mLastId;

private:
    void remove(typename std::map<Id, ManagedItem*>::iterator found)
    {
        Id const id = found->first;
        ManagedItem* const item = found->second;
        doDelete(id);
        mNameMap.erase(item->mName);
        mItemMap.erase(found);
        delete item;
    }
};

class SimpleManager : public Manager<unsigned int> {};
