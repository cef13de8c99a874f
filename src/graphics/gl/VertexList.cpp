/*
 * Reads one vertex component by index and manages the list's storage. Storage starts in the inline
 * array and moves to a heap array only when grown past it; on_heap decides whether reserve and the
 * destructor free it.
 */
#include "graphics/gl/VertexList.h"

#include <algorithm>

namespace Tolo {

float VertexComponent(const GLVertex& vertex, int index) {
    switch (index) {
    case kVertexX:
        return vertex.x;
    case kVertexY:
        return vertex.y;
    case kVertexU:
        return vertex.u;
    case kVertexV:
        return vertex.v;
    default:
        return 0.0f;
    }
}

VertexList::VertexList(const VertexList& other) {
    // The storage must be large enough before the size says it holds that many.
    reserve(other.mSize);
    // Members start inline with capacity 100, so a copy of up to 100 vertices allocates nothing.
    mSize = other.mSize;
    std::copy(other.mVertices, other.mVertices + other.mSize, mVertices);
}

VertexList& VertexList::operator=(const VertexList& other) {
    if (this == &other)
        return *this;
    reserve(other.mSize);
    mSize = other.mSize;
    std::copy(other.mVertices, other.mVertices + other.mSize, mVertices);
    return *this;
}

VertexList::~VertexList() {
    if (on_heap())
        delete[] mVertices;
}

void VertexList::reserve(int n) {
    if (n <= mCapacity)
        return;
    auto* grown = new GLVertex[n];
    std::copy(mVertices, mVertices + mSize, grown);
    if (on_heap())
        delete[] mVertices;
    mVertices = grown;
    mCapacity = n;
}

void VertexList::push_back(const GLVertex& vertex) {
    // Capacity is at least 100, so doubling always makes room for one more vertex.
    if (mSize == mCapacity)
        reserve(mSize * 2);
    mVertices[mSize++] = vertex;
}

} // namespace Tolo
