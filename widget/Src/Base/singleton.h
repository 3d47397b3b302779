// Explicit singletons of the widget library: each service is created, found
// and destroyed by name, never on first use.
#pragma once

#include "widget/Src/Base/PvAssert.h"

#include <atomic>

struct Tag_Singleton_Manual {};

template <class T, class Tag = Tag_Singleton_Manual>
class Singleton;

template <class T>
class Singleton<T, Tag_Singleton_Manual> {
public:
    // A second creation is a programming error.
    static T* sCreate()
    {
        if (instance_.load() != nullptr) {
            PV_ASSERT(false);
        }
        T* created = new T();
        instance_.store(created);
        return created;
    }

    static T& sInstance()
    {
        PV_ASSERT(instance_);
        return *instance_.load();
    }

    // The instance or null; for callers (platform listeners) that must not stop the program.
    static T* sInstancePtr() { return instance_.load(); }

    static void sDestroy()
    {
        T* const instance = instance_.exchange(nullptr);
        delete instance;
    }

private:
    // Atomic: platform listeners look it up from the event thread.
    static std::atomic<T*> instance_;
};

template <class T>
std::atomic<T*> Singleton<T, Tag_Singleton_Manual>::instance_{nullptr};
