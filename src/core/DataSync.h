// One symmetric object for saving and loading: a record's sync routine makes the same
// calls in both directions, and each call either reads the field or appends it.
#pragma once

#include "core/DataReader.h"
#include "core/DataWriter.h"
#include "core/SmartPtr.h"
#include "core/ToloVector2.h"
#include "core/ZorvException.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Tolo {

class Buffer;

class DataSync {
public:
    // A vector longer than this carries a marker Long after its count.
    static constexpr int kVectorMarkerThreshold = 50;
    static constexpr int32_t kVectorMarker = 0x56454354;
    // Object references: a null object, a new object whose data follows, else an id.
    static constexpr int32_t kRefNull = -2;
    static constexpr int32_t kRefNew = -1;
    // Deepest nesting of new objects accepted when reading; a damaged or hostile file
    // could otherwise recurse until the stack runs out.
    static constexpr int kMaxReadNesting = 1000;

    DataSync();
    virtual ~DataSync();

    DataSync(const DataSync&) = delete;
    DataSync& operator=(const DataSync&) = delete;

    void OpenWriter(int capacity);
    void OpenReader(const void* data, int length);
    void OpenReader(const Buffer& buffer);
    void OpenReader(DataSync& other);
    void Close();
    void RewindWriter();

    DataReader* GetReader() const { return mReader; }
    DataWriter* GetWriter() const { return mWriter; }
    bool IsReading() const { return mReader != nullptr; }
    int GetVersion() const { return mVersion; }

    // The written stream so far (null and 0 without a writer).
    const uint8_t* GetDataPtr() const { return mWriter ? mWriter->GetDataPtr() : nullptr; }
    int GetDataLen() const { return mWriter ? mWriter->GetDataLen() : 0; }

    // The stream item is chosen by the operation, not by the target. Reading a Byte or
    // Short into a wider target sign-extends it, unsigned targets included.
    template <class T>
    void SyncByte(T& v) {
        SyncItem<int8_t>(v);
    }
    template <class T>
    void SyncShort(T& v) {
        SyncItem<int16_t>(v);
    }
    template <class T>
    void SyncLong(T& v) {
        SyncItem<int32_t>(v);
    }
    template <class T>
    void SyncSByte(T& v) {
        SyncByte(v);
    }
    template <class T>
    void SyncSShort(T& v) {
        SyncShort(v);
    }
    template <class T>
    void SyncSLong(T& v) {
        SyncLong(v);
    }

    void SyncFloat(float& v);
    void SyncString(std::string& v);
    void SyncBytes(void* data, int n);
    void SyncBoolBit(bool& v);
    void SyncBoolBit(char& v);
    void EndBit();

    // -1 for min or max stands for version itself.
    bool SyncVersion(int version, int min = -1, int max = -1);

    int AddRefCountForWrite(RefCount* object);
    void AddRefCountForRead(RefCount* object);
    RefCount* GetRefCountForRead(int id);
    void ClearMaps();

    // Reading a container count: throws unless 0 <= count and count elements of at least
    // minBitsPerElement bits each fit in what is left of the stream.
    void CheckReadCount(int32_t count, int minBitsPerElement) const;

    // Whether each object written is held (its count raised) until the tables are cleared,
    // so that an object dropped during the write cannot have its address reused by another
    // and be taken for it. On by default; a caller whose objects cannot go away while it
    // writes (the settings store writes its tree under its own lock) may turn it off and
    // spare two count changes, each taking the global count lock, per object.
    void SetWrittenObjectsHeld(bool held) { mHoldWritten = held; }

    // Guards the nesting of new objects while reading (see kMaxReadNesting).
    class ReadNestingGuard {
    public:
        explicit ReadNestingGuard(DataSync& sync);
        ~ReadNestingGuard() { --mSync.mReadNesting; }
        ReadNestingGuard(const ReadNestingGuard&) = delete;
        ReadNestingGuard& operator=(const ReadNestingGuard&) = delete;

    private:
        DataSync& mSync;
    };

protected:
    template <class Item, class T>
    void SyncItem(T& v) {
        static_assert(std::is_integral<T>::value, "integer target expected");
        if (mReader) {
            Item item;
            if constexpr (sizeof(Item) == 1)
                item = static_cast<Item>(mReader->ReadByte());
            else if constexpr (sizeof(Item) == 2)
                item = static_cast<Item>(mReader->ReadShort());
            else
                item = static_cast<Item>(mReader->ReadLong());
            v = static_cast<T>(item); // signed source: sign-extends into wider targets
        } else {
            // Truncated to the item's width; a narrower target widens with its own signedness.
            const Item item = static_cast<Item>(v);
            if constexpr (sizeof(Item) == 1)
                mWriter->WriteByte(static_cast<uint8_t>(item));
            else if constexpr (sizeof(Item) == 2)
                mWriter->WriteShort(static_cast<uint16_t>(item));
            else
                mWriter->WriteLong(static_cast<int32_t>(item));
        }
    }

    DataReader* mReader;
    DataWriter* mWriter;
    int32_t mVersion;
    bool mOwns;
    // Each object written so far, by id.
    std::vector<RefCount*> mWritten;
    // The references that keep the written objects' addresses from being reused while the
    // write lasts (see SetWrittenObjectsHeld).
    std::vector<SmartPtr<RefCount>> mHeld;
    bool mHoldWritten = true;
    // The written objects by address, open-addressed: at most half full, a null object an
    // empty slot. Grown by GrowWrittenIndex.
    struct WrittenSlot {
        const RefCount* mObject = nullptr;
        int32_t mId = 0;
    };
    std::vector<WrittenSlot> mWrittenIndex;
    void GrowWrittenIndex();
    std::vector<SmartPtr<RefCount>> mReadList;
    int mReadNesting;
};

// Element routines: function objects that sync one element in place. kMinBits is the
// least an element can take in a stream, used to reject impossible counts on reading.
struct DataSyncFunc_SyncInt {
    static constexpr int kMinBits = 32;
    void operator()(DataSync& sync, int& v) const { sync.SyncLong(v); }
};

struct DataSyncFunc_SyncFloat {
    static constexpr int kMinBits = 32;
    void operator()(DataSync& sync, float& v) const { sync.SyncFloat(v); }
};

struct DataSyncFunc_SyncToloVector2 {
    static constexpr int kMinBits = 64;
    void operator()(DataSync& sync, ToloVector2& v) const {
        sync.SyncFloat(v.x);
        sync.SyncFloat(v.y);
    }
};

struct DataSyncFunc_SyncUByte {
    static constexpr int kMinBits = 8;
    void operator()(DataSync& sync, unsigned char& v) const { sync.SyncByte(v); }
};

// One bit per element; the caller ends the bit run.
struct DataSyncFunc_SyncCharBit {
    static constexpr int kMinBits = 1;
    void operator()(DataSync& sync, char& v) const { sync.SyncBoolBit(v); }
};

struct DataSyncFunc_SyncString {
    static constexpr int kMinBits = 16;
    void operator()(DataSync& sync, std::string& v) const { sync.SyncString(v); }
};

template <class T>
void DataSync_SyncRefCount(DataSync& sync, T*& object);

template <class T>
struct DataSyncFunc_SyncSmartPtr {
    static constexpr int kMinBits = 32;
    void operator()(DataSync& sync, SmartPtr<T>& v) const;
};

namespace DataSyncDetail {
// Routines that do not say how small an element can be are assumed to take one bit.
template <class Func, class = void>
struct MinBits {
    static constexpr int value = 1;
};
template <class Func>
struct MinBits<Func, decltype(void(Func::kMinBits))> {
    static constexpr int value = Func::kMinBits;
};

// Element routines whose stream form is the element's own four or one little-endian bytes,
// so a whole vector of them moves as one block on a little-endian host.
template <class Func, class T>
struct IsBulkElement : std::false_type {};
template <>
struct IsBulkElement<DataSyncFunc_SyncInt, int> : std::bool_constant<sizeof(int) == 4> {};
template <>
struct IsBulkElement<DataSyncFunc_SyncFloat, float> : std::bool_constant<sizeof(float) == 4> {};
template <>
struct IsBulkElement<DataSyncFunc_SyncUByte, unsigned char> : std::true_type {};

template <class Container, class Func>
constexpr bool CanMoveInBulk() {
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    using Element = typename Container::value_type;
    return std::is_same<Container, std::vector<Element>>::value && IsBulkElement<Func, Element>::value;
#else
    return false;
#endif
}
} // namespace DataSyncDetail

template <class T>
void DataSync_SyncRefCount(DataSync& sync, T*& object) {
    static_assert(std::is_base_of<RefCount, T>::value, "T must derive from RefCount");
    if (!sync.IsReading()) {
        if (object == nullptr) {
            sync.GetWriter()->WriteLong(DataSync::kRefNull);
            return;
        }
        const int id = sync.AddRefCountForWrite(object);
        sync.GetWriter()->WriteLong(id);
        if (id == DataSync::kRefNew)
            object->SyncState(sync);
        return;
    }

    const int32_t id = sync.GetReader()->ReadLong();
    if (id == DataSync::kRefNull) {
        object = nullptr;
    } else if (id == DataSync::kRefNew) {
        DataSync::ReadNestingGuard guard(sync);
        T* created = new T();
        sync.AddRefCountForRead(created); // the table keeps it alive from here on
        object = created;
        created->SyncState(sync);
    } else {
        // An id of an object of another type is a damaged stream, not a cast to make.
        T* found = dynamic_cast<T*>(sync.GetRefCountForRead(id));
        if (found == nullptr)
            throw ZorvException("DataSync: GetRefCountForRead wrong object type - " + std::to_string(id));
        object = found;
    }
}

template <class T>
void DataSync_SyncSmartPtr(DataSync& sync, SmartPtr<T>& ptr) {
    T* object = ptr;
    DataSync_SyncRefCount(sync, object);
    if (sync.IsReading())
        ptr = object;
}

template <class T>
void DataSyncFunc_SyncSmartPtr<T>::operator()(DataSync& sync, SmartPtr<T>& v) const {
    DataSync_SyncSmartPtr(sync, v);
}

template <class Container, class Func>
void DataSync_SyncSTLVectorImpl(DataSync& sync, Container& container, Func func) {
    if (!sync.IsReading()) {
        const int32_t count = static_cast<int32_t>(container.size());
        sync.GetWriter()->WriteLong(count);
        if (count > DataSync::kVectorMarkerThreshold)
            sync.GetWriter()->WriteLong(DataSync::kVectorMarker);
        if constexpr (DataSyncDetail::CanMoveInBulk<Container, Func>()) {
            if (count > 0)
                sync.GetWriter()->WriteBytes(container.data(), count * static_cast<int32_t>(sizeof(container[0])));
        } else {
            for (auto& element : container)
                func(sync, element);
        }
        return;
    }

    container.clear();
    const int32_t count = sync.GetReader()->ReadLong();
    if (count > DataSync::kVectorMarkerThreshold && sync.GetReader()->ReadLong() != DataSync::kVectorMarker)
        throw ZorvException("DataSync: Invalid stl vector");
    // Reserving a count the data cannot hold would throw length_error or bad_alloc.
    sync.CheckReadCount(count, DataSyncDetail::MinBits<Func>::value);
    if constexpr (DataSyncDetail::CanMoveInBulk<Container, Func>()) {
        // The count check above guarantees the bytes are there.
        container.resize(static_cast<size_t>(count));
        if (count > 0)
            sync.GetReader()->ReadBytes(container.data(), count * static_cast<int32_t>(sizeof(container[0])));
        return;
    }
    container.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        container.push_back(typename Container::value_type());
        func(sync, container.back());
    }
}

template <class Map, class KeyFunc, class ValueFunc>
void DataSync_SyncSTLMapImpl(DataSync& sync, Map& map, KeyFunc keyFunc, ValueFunc valueFunc) {
    if (!sync.IsReading()) {
        sync.GetWriter()->WriteLong(static_cast<int32_t>(map.size()));
        for (auto& entry : map) {
            typename Map::key_type key = entry.first;
            keyFunc(sync, key);
            valueFunc(sync, entry.second);
        }
        return;
    }

    map.clear();
    const int32_t count = sync.GetReader()->ReadLong();
    if (count > 0) // a count of 0 or below reads no entries
        sync.CheckReadCount(count, DataSyncDetail::MinBits<KeyFunc>::value + DataSyncDetail::MinBits<ValueFunc>::value);
    for (int32_t i = 0; i < count; ++i) {
        typename Map::key_type key;
        keyFunc(sync, key);
        // An existing key keeps its entry; the value is read into it. The keys were written in
        // the map's order, so the end is where each new one goes.
        auto it = map.emplace_hint(map.end(), std::move(key), typename Map::mapped_type());
        valueFunc(sync, it->second);
    }
}

} // namespace Tolo
