#pragma once
#include "engine/Util/Assert.h"

#include <string>
#include <typeinfo>

// Told, with the manager's class, when each manager starts to be made and
// when it has gone; null but in tests, which check the managers' order.
using SingletonWatch = void (*)(const std::type_info& manager, bool created);
inline SingletonWatch gSingletonWatch = nullptr;

// The base of the engine's managers: one instance each, reached through the
// class's GetSingleton, which reports when there is none.
template <typename T>
class Singleton {
public:
    // The instance without a report, for code that may run without it.
    static T* GetSingletonPtr() { return static_cast<T*>(mSingleton); }

protected:
    Singleton()
    {
        if (mSingleton)
            ReportAssert(kEngineModule, "Only one instance of this class is permitted.", __FILE__, __LINE__);
        // Kept as the base: the derived part does not exist yet.
        mSingleton = this;
        if (gSingletonWatch)
            gSingletonWatch(typeid(T), true);
    }

    ~Singleton()
    {
        if (!mSingleton)
            ReportAssert(kEngineModule, "The singleton instance is invalid.", __FILE__, __LINE__);
        mSingleton = nullptr;
        if (gSingletonWatch)
            gSingletonWatch(typeid(T), false);
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Each manager's GetSingleton: reports "<name>::mSingleton==NULL" from
    // the manager's own file and line when there is no instance.
    static T* GetChecked(const char* name, const char* file, int line)
    {
        if (!mSingleton)
            ReportAssert(kEngineModule, std::string(name) + "::mSingleton==NULL", file, line);
        return static_cast<T*>(mSingleton);
    }

    static inline Singleton* mSingleton = nullptr;
};
