// Polygon vertices for the 3D path's clipping: position, texture coordinate and colour,
// in a list that keeps up to 100 of them inside itself before it needs the heap.
#pragma once

#include <cstdint>

namespace Tolo {

struct GLVertex {
    float x;
    float y;
    float u;
    float v;
    std::uint32_t color; // 0xAARRGGBB
};

// Component indices the clipper addresses; any other index reads as 0.
enum GLVertexComponent { kVertexX = 0, kVertexY = 1, kVertexU = 3, kVertexV = 4 };

float VertexComponent(const GLVertex& vertex, int index);

class VertexList {
public:
    static constexpr int kInlineCapacity = 100;

    VertexList() = default;
    VertexList(const VertexList& other);
    VertexList& operator=(const VertexList& other);
    ~VertexList();

    // Grows the storage to hold n vertices; never shrinks.
    void reserve(int n);
    void push_back(const GLVertex& vertex);
    void clear() { mSize = 0; }
    int size() const { return mSize; }
    int capacity() const { return mCapacity; }
    bool on_heap() const { return mVertices != mInlineVertices; }
    GLVertex& operator[](int i) { return mVertices[i]; }
    const GLVertex& operator[](int i) const { return mVertices[i]; }

private:
    GLVertex mInlineVertices[kInlineCapacity];
    GLVertex* mVertices = mInlineVertices;
    int mSize = 0;
    int mCapacity = kInlineCapacity;
};

} // namespace Tolo
