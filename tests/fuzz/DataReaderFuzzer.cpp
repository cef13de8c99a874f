// Reads a record with vectors, maps, bits and shared references from arbitrary bytes:
// a damaged stream may only end in ZorvException.
#include "core/DataSync.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Declared ahead so that the set of live nodes can name the type before the class body.
class FuzzNode;
// Every live node, so that reference cycles a stream can build are broken after each run.
std::set<FuzzNode*> gLiveNodes;

// Each node adds itself to gLiveNodes when built and removes itself when destroyed, so the set
// holds exactly the nodes not yet freed. A stream can make mNext or mChildren point back at the
// node itself or at an earlier node through shared references, which reference counting alone
// never frees.
class FuzzNode : public RefCount {
public:
    FuzzNode() { gLiveNodes.insert(this); }
    ~FuzzNode() override { gLiveNodes.erase(this); }
    std::string mName;
    std::vector<float> mWeights;
    SmartPtr<FuzzNode> mNext;
    std::map<std::string, SmartPtr<FuzzNode>> mChildren;

    // The order of fields here is the stream layout: name, float vector, next reference, then the
    // string-keyed map of children.
    void SyncState(DataSync& sync) {
        sync.SyncString(mName);
        DataSync_SyncSTLVectorImpl(sync, mWeights, DataSyncFunc_SyncFloat());
        DataSync_SyncSmartPtr(sync, mNext);
        DataSync_SyncSTLMapImpl(sync, mChildren, DataSyncFunc_SyncString(), DataSyncFunc_SyncSmartPtr<FuzzNode>());
    }
};

class FuzzLeaf : public RefCount {
public:
    int mValue = 0;
    void SyncState(DataSync& sync) { sync.SyncLong(mValue); }
};

// Each field is read in a fixed order, and any failed read throws ZorvException to the caller, so
// the later fields stay unread. The locals start empty, so an early stop leaves nothing half-built
// behind.
void SyncRecord(DataSync& sync) {
    std::vector<int> ints;
    std::vector<char> flags;
    std::vector<unsigned char> bytes;
    std::vector<ToloVector2> points;
    std::vector<SmartPtr<FuzzNode>> nodes;
    std::vector<SmartPtr<FuzzLeaf>> leaves;
    std::map<int, std::string> names;
    bool flag = false;
    int16_t small = 0;

    sync.SyncVersion(2, 1, -1);
    sync.SyncBoolBit(flag);
    DataSync_SyncSTLVectorImpl(sync, flags, DataSyncFunc_SyncCharBit());
    // The bit-sized fields are closed with EndBit before the whole-width fields, and the writer
    // below keeps the same pairing.
    sync.EndBit();
    sync.SyncShort(small);
    DataSync_SyncSTLVectorImpl(sync, ints, DataSyncFunc_SyncInt());
    DataSync_SyncSTLVectorImpl(sync, bytes, DataSyncFunc_SyncUByte());
    DataSync_SyncSTLVectorImpl(sync, points, DataSyncFunc_SyncToloVector2());
    DataSync_SyncSTLVectorImpl(sync, nodes, DataSyncFunc_SyncSmartPtr<FuzzNode>());
    DataSync_SyncSTLVectorImpl(sync, leaves, DataSyncFunc_SyncSmartPtr<FuzzLeaf>());
    DataSync_SyncSTLMapImpl(sync, names, DataSyncFunc_SyncInt(), DataSyncFunc_SyncString());

    // Whatever was read must write back out without trouble.
    DataSync out;
    // Only part of the record is written back: version, flag, flags, nodes and names.
    out.OpenWriter(16);
    out.SyncVersion(2);
    out.SyncBoolBit(flag);
    DataSync_SyncSTLVectorImpl(out, flags, DataSyncFunc_SyncCharBit());
    out.EndBit();
    DataSync_SyncSTLVectorImpl(out, nodes, DataSyncFunc_SyncSmartPtr<FuzzNode>());
    DataSync_SyncSTLMapImpl(out, names, DataSyncFunc_SyncInt(), DataSyncFunc_SyncString());
}

void BreakCycles() {
    // Copying the set into strong references first means clearing links cannot free a node, and so
    // erase it from gLiveNodes, while the loop runs. Nodes with no other holder are freed when
    // live goes out of scope.
    std::vector<SmartPtr<FuzzNode>> live(gLiveNodes.begin(), gLiveNodes.end());
    for (auto& node : live) {
        node->mNext = nullptr;
        node->mChildren.clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataSync sync;
    sync.OpenReader(data, static_cast<int>(size));
    try {
        SyncRecord(sync);
    } catch (const ZorvException&) {
    }
    // Close runs whether or not an exception ended the read. BreakCycles comes after it, so nodes
    // kept alive only by cycles are freed before the next input.
    sync.Close();
    BreakCycles();
    return 0;
}
