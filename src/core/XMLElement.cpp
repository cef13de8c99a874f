/*
 * Copying rebuilds the attribute order list against the new map, and clearing moves attribute
 * nodes into a spare list instead of freeing them.
 */
#include "core/XMLElement.h"

namespace Tolo {

XMLElement::XMLElement(const XMLElement& other)
    : mType(other.mType), mSection(other.mSection), mValue(other.mValue), mInstruction(other.mInstruction),
      mAttributes(other.mAttributes) {
    mAttributeOrder.reserve(other.mAttributeOrder.size());
    // The keys were just copied into this map, so each find succeeds, and the new list keeps the
    // old order.
    for (const auto& entry : other.mAttributeOrder)
        mAttributeOrder.push_back(mAttributes.find(entry->first));
}

XMLElement& XMLElement::operator=(const XMLElement& other) {
    if (this != &other) {
        // The copy is built first, so a copy that throws leaves this element unchanged.
        XMLElement copy(other);
        mType = copy.mType;
        mSection = std::move(copy.mSection);
        mValue = std::move(copy.mValue);
        mInstruction = std::move(copy.mInstruction);
        // Swapping keeps the nodes, so the copy's iterators stay valid in our map.
        mAttributes.swap(copy.mAttributes);
        mAttributeOrder = std::move(copy.mAttributeOrder);
    }
    return *this;
}

void XMLElement::Clear() {
    mType = TYPE_NONE;
    mValue.clear();
    mInstruction.clear();
    mAttributeOrder.clear();
    // mSection is not reset here, and extract hands over each node with its memory.
    while (!mAttributes.empty())
        mSpareAttributes.push_back(mAttributes.extract(mAttributes.begin()));
}

} // namespace Tolo
