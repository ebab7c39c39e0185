#pragma once
#include "engine/Util/Assert.h"
#include "engine/Util/StringUtil.h"

#include <string>

// The engine's growable array. It owns its storage and holds its elements by
// value; it grows to 2n + 1 elements when full. Users read mUsed as the count.
template <typename T>
class Array {
public:
    Array() = default;
    ~Array() { delete[] mBuffer; }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    void Add(const T& item)
    {
        if (mCapacity < mUsed + 1) {
            T copy = item; // item may live in the storage about to be replaced
            Resize(2 * mUsed + 1);
            mBuffer[mUsed] = copy;
        } else {
            mBuffer[mUsed] = item;
        }
        ++mUsed;
    }

    void Resize(unsigned n)
    {
        T* storage = n ? new T[n] : nullptr;
        unsigned keep = mUsed < n ? mUsed : n;
        for (unsigned i = 0; i < keep; ++i)
            storage[i] = mBuffer[i];
        delete[] mBuffer;
        mBuffer = storage;
        mCapacity = n;
        mUsed = keep;
    }

    T& operator[](unsigned i)
    {
        if (i >= mUsed) {
            ReportAssert(kEngineModule, "index>size index=" + ToString(i) + "mUsed=" + ToString(mUsed) + " " + mName,
                         __FILE__, __LINE__);
            // Nothing outside the storage is ever handed out.
            static T dummy;
            dummy = T();
            return dummy;
        }
        return mBuffer[i];
    }

    void Free()
    {
        delete[] mBuffer;
        mBuffer = nullptr;
        mCapacity = 0;
        mUsed = 0;
    }

    T* mBuffer = nullptr;
    unsigned mCapacity = 0;
    unsigned mUsed = 0;
    std::string mName;
};
