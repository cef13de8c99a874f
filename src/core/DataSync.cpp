/*
 * Drives one symmetric save or load: a DataSync holds a reader or a writer, and each Sync call
 * reads into its target when mReader is set and appends it otherwise. Shared objects are written
 * once. AddRefCountForWrite gives each object an id by address through an open-addressed index,
 * and a reader rebuilds the same ids in the same order through AddRefCountForRead. Close and
 * RewindWriter clear these tables, so ids never carry from one stream to the next.
 */
#include "core/DataSync.h"

#include "core/Buffer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Tolo {

DataSync::DataSync() : mReader(nullptr), mWriter(nullptr), mVersion(0), mOwns(false), mReadNesting(0) {}

DataSync::~DataSync() { Close(); }

void DataSync::OpenWriter(int capacity) {
    Close();
    mWriter = new DataWriter();
    mWriter->Open(capacity);
    mOwns = true;
}

void DataSync::OpenReader(const void* data, int length) {
    Close();
    mReader = new DataReader();
    mReader->Open(data, length);
    mOwns = true;
}

void DataSync::OpenReader(const Buffer& buffer) { OpenReader(buffer.GetDataPtr(), buffer.GetDataLen()); }

void DataSync::OpenReader(DataSync& other) {
    // A sync cannot read its own stream: opening the reader closes the writer.
    if (&other == this) {
        // Close would delete the writer whose bytes were to be read, so the self case opens an
        // empty reader instead.
        OpenReader(nullptr, 0);
        return;
    }
    OpenReader(other.GetDataPtr(), other.GetDataLen());
}

void DataSync::Close() {
    // Owned streams are deleted; others are only closed.
    if (mOwns) {
        delete mReader;
        delete mWriter;
    } else {
        if (mReader)
            mReader->Close();
        if (mWriter)
            mWriter->Close();
    }
    mReader = nullptr;
    mWriter = nullptr;
    mOwns = false;
    mReadNesting = 0;
    ClearMaps();
}

void DataSync::RewindWriter() {
    if (mWriter)
        mWriter->Rewind();
    ClearMaps();
}

void DataSync::SyncFloat(float& v) {
    if (mReader)
        v = mReader->ReadFloat();
    else
        mWriter->WriteFloat(v);
}

void DataSync::SyncString(std::string& v) {
    if (mReader)
        mReader->ReadString(v);
    else
        mWriter->WriteString(v);
}

void DataSync::SyncBytes(void* data, int n) {
    if (mReader)
        mReader->ReadBytes(data, n);
    else
        mWriter->WriteBytes(data, n);
}

void DataSync::SyncBoolBit(bool& v) {
    if (mReader)
        v = mReader->ReadBoolBit();
    else
        mWriter->WriteBoolBit(v);
}

void DataSync::SyncBoolBit(char& v) {
    if (mReader)
        v = mReader->ReadBoolBit() ? 1 : 0;
    else
        mWriter->WriteBoolBit(v != 0);
}

void DataSync::EndBit() {
    if (mReader)
        mReader->EndBit();
    else
        mWriter->EndBit();
}

bool DataSync::SyncVersion(int version, int min, int max) {
    int32_t stored = version;
    SyncLong(stored);
    // The stored value is kept even when it is out of range, so GetVersion reports what the stream
    // holds. Example: version 3 with min 1 accepts stored values 1 to 3.
    mVersion = stored;
    const int low = min == -1 ? version : min;
    const int high = max == -1 ? version : max;
    return stored >= low && stored <= high;
}

namespace {

// Where an object's search in the written index starts: its address mixed so that objects
// allocated side by side spread out.
size_t WrittenSlotOf(const RefCount* object, size_t mask) {
    // The multiply and fold spread address bits into the low bits that the mask keeps.
    std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask;
}

} // namespace

void DataSync::GrowWrittenIndex() {
    // The size starts at 64 and doubles, staying a power of two, so size - 1 works as the mask.
    std::vector<WrittenSlot> index(std::max<size_t>(64, mWrittenIndex.size() * 2));
    const size_t mask = index.size() - 1;
    for (size_t id = 0; id < mWritten.size(); ++id) {
        // A null id entry is not indexed, because a null object marks an empty slot.
        if (mWritten[id] == nullptr)
            continue;
        size_t slot = WrittenSlotOf(mWritten[id], mask);
        while (index[slot].mObject != nullptr)
            slot = (slot + 1) & mask;
        index[slot] = {mWritten[id], static_cast<int32_t>(id)};
    }
    mWrittenIndex.swap(index);
}

int DataSync::AddRefCountForWrite(RefCount* object) {
    // The index cannot hold a null object: it is looked for among the written ones.
    if (object == nullptr) {
        // A null object takes the id of the first null entry; otherwise a null entry is added and
        // kRefNew is returned.
        for (size_t id = 0; id < mWritten.size(); ++id)
            if (mWritten[id] == nullptr)
                return static_cast<int>(id);
        mWritten.push_back(nullptr);
        return kRefNew;
    }
    // Growing before insertion keeps the index at most half full, so the probe below always meets
    // the object or an empty slot. Example: with 32 written and 64 slots, 66 > 64, so the index
    // doubles to 128.
    if (2 * (mWritten.size() + 1) > mWrittenIndex.size())
        GrowWrittenIndex();
    const size_t mask = mWrittenIndex.size() - 1;
    for (size_t slot = WrittenSlotOf(object, mask);; slot = (slot + 1) & mask) {
        WrittenSlot& entry = mWrittenIndex[slot];
        if (entry.mObject == object)
            return entry.mId;
        if (entry.mObject == nullptr) {
            // The new id is the object's position in mWritten, the same order in which the reader
            // calls AddRefCountForRead, so ids agree in both directions.
            entry = {object, static_cast<int32_t>(mWritten.size())};
            mWritten.push_back(object);
            if (mHoldWritten)
                mHeld.emplace_back(object);
            return kRefNew;
        }
    }
}

// The SmartPtr entry keeps the new object alive while later ids refer to it.
void DataSync::AddRefCountForRead(RefCount* object) { mReadList.emplace_back(object); }

RefCount* DataSync::GetRefCountForRead(int id) {
    if (id < 0 || static_cast<size_t>(id) >= mReadList.size())
        throw ZorvException("DataSync: GetRefCountForRead id not found - " + std::to_string(id));
    return mReadList[static_cast<size_t>(id)];
}

void DataSync::ClearMaps() {
    mWritten.clear();
    mWrittenIndex.clear();
    mHeld.clear();
    mReadList.clear();
}

void DataSync::CheckReadCount(int32_t count, int minBitsPerElement) const {
    if (count < 0)
        throw ZorvException("DataSync: invalid element count - " + std::to_string(count));
    // The bits left are the whole bytes remaining plus the unread bits of a loaded bit byte.
    const int64_t bitsLeft = static_cast<int64_t>(mReader->GetBytesRemaining()) * 8 + mReader->GetBitsPending();
    // The product is taken in 64 bits, so a large count times 64 bits cannot overflow.
    if (static_cast<int64_t>(count) * minBitsPerElement > bitsLeft)
        throw ZorvException("DataReader: attempt to read past end.");
}

DataSync::ReadNestingGuard::ReadNestingGuard(DataSync& sync) : mSync(sync) {
    if (++mSync.mReadNesting > kMaxReadNesting) {
        // The count is undone before throwing, because the destructor does not run when a
        // constructor throws.
        --mSync.mReadNesting;
        throw ZorvException("DataSync: objects nested too deeply");
    }
}

} // namespace Tolo
