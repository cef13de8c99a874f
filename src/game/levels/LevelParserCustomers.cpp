// The customer-file format: named weighted-choice trees of items, flairs, customers, patience
// times, looks and pick counts, each list entry a weight and tokens, every name defined before
// it is used.
#include "game/levels/LevelParser.h"

#include "core/ZorvException.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypes.h"

#include <cctype>
#include <set>

namespace Tolo {

namespace {

// One row per value of the "type" attribute; ParseEvalChance copies the row's flags onto the node.
struct PickKind {
    const char* mName;
    bool mMulti, mList, mShuffle, mAtLeastOne, mPickVar;
};

// Only "PickOneOrMore" sets mAtLeastOne, and only "pickvar" sets mPickVar, which makes
// ParseEvalChance set mPickNum to -1.
const PickKind kPickKinds[] = {
    {"pickone", false, false, false, false, false},   {"pickmult", true, false, false, false, false},
    {"PickOneOrMore", true, false, false, true, false}, {"list", true, true, false, false, false},
    {"shufflelist", true, true, true, false, false},  {"pickvar", false, false, false, false, true},
};

// In ItemPruneCategory order.
const char* const kPruneCategoryNames[PruneCategory_None] = {
    "Generic", "Breakfast", "BreakSan", "Cereal", "Dessert", "Donut", "Drink", "Pasta",
    "Pizza",   "Potato",    "Salad",    "Soup",   "Sundae",  "Toast", "Waffle", "Clown",
};

bool SameNoCase(const ToloString& a, const char* b) { return stricmp(a.c_str(), b) == 0; }

// Gives the raw pointer that the map's SmartPtr holds, or null for an id that was never defined,
// so a name must be defined earlier in the file to be found.
template <class T>
T* Find(const LevelParser::EvalMap<T>& map, const ToloString& id) {
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second.get();
}

// Whether the node can be reached from the tree below start (start included).
bool Reaches(EvalChance* start, EvalChance* node, std::set<EvalChance*>& seen) {
    // seen makes each node be visited once, so shared subtrees cost no extra work and a tree that
    // already loops cannot recurse forever.
    if (start == node)
        return true;
    if (!seen.insert(start).second)
        return false;
    for (const EvalChance::EvalInfo& entry : start->mChildren)
        if (Reaches(entry.mChance, node, seen))
            return true;
    return false;
}

} // namespace

// Every tree map is emptied, so each customer file replaces the trees of the one before.
// mConfigItems and mConfigFlairs are kept. Each handler must consume its element up to the end tag
// before the loop reads the next start element.
void LevelParser::DoParseCustomers() {
    mIgnoreCustomerXML = false;
    gDefItemChoose = false;
    mEvalCustomers.clear();
    mEvalFlairs.clear();
    mEvalItems.clear();
    mEvalCustomerTimes.clear();
    mEvalCustomerImages.clear();
    mEvalPickNums.clear();
    // The running patience defaults start over for each file; ParseCustomer carries them forward
    // from one customer to the next.
    mCurWait = kDefaultWait;
    mCurDecWait = kDefaultDecWait;

    while (NextElement(XMLElement::TYPE_START)) {
        const ToloString name = mElement.mValue;
        if (name == "Item")
            ParseItem();
        else if (name == "Flair")
            ParseFlair();
        else if (name == "Customer")
            ParseCustomer();
        else if (name == "CustomerTime")
            ParseCustomerTime();
        else if (name == "CustomerImage")
            ParseCustomerImage();
        else if (name == "PickNum")
            ParsePickNum();
        else if (name == "ReplaceItem")
            ParseReplaceItem();
        else if (name == "ItemChoose") {
            // gDefItemChoose is global and is reset to false at the start of every file, so a file
            // without "ItemChoose" leaves it off.
            gDefItemChoose = mElement.GetBoolReq("val");
            EndElement();
        } else if (name == "IgnoreCustomerXML") {
            mIgnoreCustomerXML = mElement.GetBoolReq("val");
            EndElement();
        } else if (name == "Level")
            ParseLevelElement();
        else if (name == "IncludeFile")
            DoInclude();
        else if (name == "IfDef")
            DoIfDef();
        else
            ThrowZorvException("Unexpected element: %s", name.c_str());
    }
}

void LevelParser::ParseLevelElement() {
    // Read while no level is being set up (the item trees at start-up), the values have no
    // record to go to and are dropped.
    LevelSettings scratch;
    ParseLevelSettings(mCurLevel != nullptr ? mCurLevel : &scratch);
    EndElement();
}

// Reads the attributes that every tree node shares. A "type" attribute sets the pick flags from
// kPickKinds. Without "type", picknum decides the count: empty gives 1, a leading digit gives that
// number, and any other value must name an earlier PickNum, with mPickNum set to 0 so the count
// comes from that node.
void LevelParser::ParseEvalChance(EvalChance* node) {
    const ToloString& type = mElement.GetString("type");
    if (!type.empty()) {
        const PickKind* kind = nullptr;
        for (const PickKind& candidate : kPickKinds)
            if (SameNoCase(type, candidate.mName))
                kind = &candidate;
        if (kind == nullptr)
            ThrowZorvException("Invalid type: %s", type.c_str());
        node->mMulti = kind->mMulti;
        node->mList = kind->mList;
        node->mShuffle = kind->mShuffle;
        // mAtLeastOne is only ever turned on here, never cleared, so any value it already had is
        // kept for the other kinds.
        if (kind->mAtLeastOne)
            node->mAtLeastOne = true;
        if (kind->mPickVar)
            node->mPickNum = -1;
    } else {
        node->mMulti = false;
        node->mList = false;
        node->mShuffle = false;
        const ToloString& pickNum = mElement.GetString("picknum");
        if (pickNum.empty()) {
            node->mPickNum = 1;
        } else if (std::isdigit(static_cast<unsigned char>(pickNum[0]))) {
            node->mPickNum = ZorvParseInt(pickNum.c_str(), nullptr, true, 0);
        } else {
            // The PickNum must already be in mEvalPickNums, so it has to appear in the file before
            // the node that names it.
            EvalPickNum* counts = Find(mEvalPickNums, pickNum);
            if (counts == nullptr)
                ThrowZorvException("Picknum not found: %s", pickNum.c_str());
            node->mPickNumNode = counts;
            node->mPickNum = 0;
        }
    }
    node->mId = mElement.GetStringReq("id");
    mElement.GetStringIfPresent("configid", node->mConfigId);
    mElement.GetIntIfPresent("minlevel", node->mMinLevel);
    const ToloString& pickVar = mElement.GetString("pickvar");
    // ParseEvalText reads mPickVar later, when a weight of 0 is replaced by the size of this list.
    if (!pickVar.empty())
        node->PopulatePickVar(pickVar);
    const ToloString& category = mElement.GetString("prunecat");
    // The category is reset first, so a node without "prunecat" ends up as PruneCategory_None. A
    // name is matched without letter case against kPruneCategoryNames, whose order follows
    // ItemPruneCategory.
    node->mPruneCategory = PruneCategory_None;
    if (!category.empty()) {
        int found = -1;
        for (int i = 0; i < PruneCategory_None; ++i)
            if (SameNoCase(category, kPruneCategoryNames[i]))
                found = i;
        if (found < 0)
            ThrowZorvException("Unknown Prune Category: %s", category.c_str());
        node->mPruneCategory = static_cast<ItemPruneCategory>(found);
    }
}

void LevelParser::ParseEval(EvalChance* node, ChildParser parser) {
    // The next XML node must be the element's text, so a node with no child list is rejected here.
    NextElementReq(XMLElement::TYPE_ELEMENT);
    const ToloString text = mElement.mValue;
    ParseEvalText(node, text, parser);
}

// Entries are separated by commas and tokens by spaces. A leading number is the weight, "+" or "*"
// after it sets copy, and "*" also sets vary. With "2 Burger Cheese+, Fries", the first entry has
// weight 2 and is built from Burger, then Cheese with the plus flag. The second entry is Fries
// with weight 1.
void LevelParser::ParseEvalText(EvalChance* node, const ToloString& text, ChildParser parser) {
    // With one entry, no multi pick and a count of 1, the child parser may build the entry into
    // node itself, which ParseItemF does. That child then equals node and is not added as a child
    // of itself.
    const bool singleEntry = text.find(',') == ToloString::npos && !node->mMulti && node->mPickNum == 1;
    const size_t length = text.size();
    size_t pos = 0;
    for (;;) {
        int weight = 1;
        bool copy = false;
        bool vary = false;
        bool modified = false;
        bool lastPlus = false;
        bool firstToken = true;
        SmartPtr<EvalChance> child;
        bool closed = false;
        while (!closed) {
            while (pos < length && text[pos] == ' ')
                ++pos;
            const size_t start = pos;
            // A token ends at a space or a comma. The separator is consumed below, where a comma
            // also closes the entry.
            while (pos < length && text[pos] != ' ' && text[pos] != ',')
                ++pos;
            ToloString token = text.substr(start, pos - start);
            // An empty token ends the list; an entry still open is dropped.
            if (token.empty())
                return;
            bool plus = false;
            bool times = false;
            // The suffix is removed before lookup, so "Cheese+" is looked up as "Cheese"; a lone
            // "+" or "*" is an error.
            if (token.back() == '+') {
                token.pop_back();
                if (token.empty())
                    throw ZorvException("Found isolated plus sign");
                plus = true;
            } else if (token.back() == '*') {
                token.pop_back();
                if (token.empty())
                    throw ZorvException("Found isolated times sign");
                times = true;
            }
            const int flags = (plus ? kFlagPlus : 0) | (singleEntry ? kFlagSingleEntry : 0);
            // A number counts as the weight only as the entry's first token. Later numbers go to
            // the child parser, for example the values of a customer time.
            if (!child && firstToken && std::isdigit(static_cast<unsigned char>(token[0]))) {
                weight = ZorvParseInt(token.c_str(), nullptr, true, 0);
                if (plus || times)
                    copy = true;
                if (times)
                    vary = true;
                // A weight of 0 on a node with a pickvar list becomes the list's size, so three
                // pickvar entries give a weight of 3.
                if (weight == 0 && !node->mPickVar.empty())
                    weight = static_cast<int>(node->mPickVar.size());
            } else {
                // modified marks an entry built from more than one child token. The required flag
                // passed to AddChild is then false, and an item's flair carries its own plus state
                // instead.
                if (child)
                    modified = true;
                child = (this->*parser)(child, token, node, flags);
            }
            firstToken = false;
            lastPlus = plus;
            // The entry closes at the end of the text or at a comma; a space only leads on to the
            // entry's next token.
            if (pos >= length) {
                closed = true;
            } else if (text[pos++] == ',') {
                closed = true;
            }
        }
        // An entry of a weight alone has no child to evaluate: it is left out.
        if (child && child.get() != node)
            node->AddChild(child, weight, copy, !modified && lastPlus, vary);
        if (pos >= length)
            return;
    }
}

// The first token makes the entry: a basic item type gives a new leaf, or node itself in the
// single-entry case, and any other name gives the shared named item. Later tokens add an
// ingredient to a typed item or attach a flair.
SmartPtr<EvalChance> LevelParser::ParseItemF(EvalChance* child, const ToloString& token, EvalChance* node,
                                             int flags) {
    const bool plus = (flags & kFlagPlus) != 0;
    const ItemType type = GetItemTypeByName(token);
    if (child == nullptr) {
        EvalItem* itemNode = dynamic_cast<EvalItem*>(node);
        SmartPtr<EvalItem> made = (flags & kFlagSingleEntry) != 0 && itemNode != nullptr ? itemNode : new EvalItem();
        if (type != ItemType_None) {
            made->mType = type;
            return made;
        }
        EvalItem* named = Find(mEvalItems, token);
        if (named == nullptr)
            ThrowZorvException("Unknown item type: %s", token.c_str());
        return named;
    }

    SmartPtr<EvalItem> item = static_cast<EvalItem*>(child);
    if (item->mType != ItemType_None && type != ItemType_None) {
        // An ingredient must have a slot in the counter map of the item's own type. In "Burger
        // Cheese", Cheese must be a valid slot of the burger map.
        ItemCounterMap* map = gItemCombiner.GetItemCounterMapByType(item->mType);
        if (map == nullptr || map->GetSlot(type) < 0)
            ThrowZorvException("Invalid item combo: %s", token.c_str());
        item->mIngredients.push_back(type);
        return item;
    }

    // A named item, which has an id and is shared through mEvalItems, is wrapped in an anonymous
    // one-child item. The flair is attached to the wrapper, so the shared definition is left as it
    // is.
    if (!item->mId.empty() && item.get() != node) {
        SmartPtr<EvalItem> wrapper = new EvalItem();
        wrapper->AddChild(item, 1, false, false, false);
        item = wrapper;
    }
    // A flair token is looked up first as a named flair and then as a basic flair type; any other
    // name is rejected.
    SmartPtr<EvalFlair> flair = Find(mEvalFlairs, token);
    if (!flair) {
        const ItemType flairType = GetFlairItemTypeByName(token);
        if (flairType == ItemType_None)
            ThrowZorvException("Invalid item combo: %s", token.c_str());
        flair = new EvalFlair();
        flair->mType = flairType;
    }
    // The first flair is attached directly. A second one gathers both into an internal list flair
    // that picks every entry in order. Any further flair is appended to that list, each with its
    // own plus state.
    if (!item->mFlair) {
        item->mFlair = flair;
        item->mFlairRequired = plus;
    } else if (item->mFlair->mId == kInternalFlairId) {
        item->mFlair->AddChild(flair, 1, false, plus, false);
    } else {
        SmartPtr<EvalFlair> both = new EvalFlair();
        both->mId = kInternalFlairId;
        both->mMulti = true;
        both->mList = true;
        both->mShuffle = false;
        both->AddChild(item->mFlair, 1, false, item->mFlairRequired, false);
        both->AddChild(flair, 1, false, plus, false);
        item->mFlair = both;
    }
    // A plus on any of the flair tokens makes the item's flair required as a whole.
    if (plus)
        item->mFlairRequired = true;
    return item;
}

// Each entry takes one token. "noflair" gives a kNoFlair leaf, a basic type gives a typed leaf,
// and any other name returns the shared named flair unchanged.
SmartPtr<EvalChance> LevelParser::ParseFlairF(EvalChance* child, const ToloString& token, EvalChance* node, int) {
    if (child != nullptr)
        ThrowZorvException("Invalid flair combo: %s", token.c_str());
    SmartPtr<EvalFlair> flair;
    if (SameNoCase(token, "noflair")) {
        flair = new EvalFlair();
        flair->mType = EvalFlair::kNoFlair;
    } else if (GetItemTypeByName(token) != ItemType_None) {
        flair = new EvalFlair();
        flair->mType = GetItemTypeByName(token);
    } else {
        EvalFlair* named = Find(mEvalFlairs, token);
        if (named == nullptr)
            ThrowZorvException("Unknown flair type: %s", token.c_str());
        return named;
    }
    if (node->mItemChoose)
        flair->mConfigId = node->mConfigId.empty() ? node->mId : node->mConfigId;
    return flair;
}

// A named customer is shared as it is. An item id instead builds a new customer around that item
// tree, and it takes on the properties of the customer element being parsed.
SmartPtr<EvalChance> LevelParser::ParseCustomerF(EvalChance* child, const ToloString& token, EvalChance*, int) {
    if (child != nullptr)
        throw ZorvException("No multi customer items allowed.");
    if (EvalCustomer* named = Find(mEvalCustomers, token))
        return named;
    EvalItem* items = Find(mEvalItems, token);
    if (items == nullptr)
        ThrowZorvException("Id not found: %s", token.c_str());
    SmartPtr<EvalCustomer> customer = new EvalCustomer();
    customer->mItems = items;
    if (EvalCustomer::mParseParent != nullptr)
        customer->CopyProps(EvalCustomer::mParseParent);
    return customer;
}

// An entry starts with the literal "time", compared with letter case, to begin a new value list,
// or with the name of an earlier CustomerTime. Each following token is appended as a float, up to
// kMaxValues; "time 20 5" gives the values {20, 5}.
SmartPtr<EvalChance> LevelParser::ParseCustomerTimeF(EvalChance* child, const ToloString& token, EvalChance*, int) {
    if (child == nullptr) {
        if (token == "time")
            return new EvalCustomerTime();
        EvalCustomerTime* named = Find(mEvalCustomerTimes, token);
        if (named == nullptr)
            ThrowZorvException("Time not found: %s", token.c_str());
        return named;
    }
    EvalCustomerTime* time = static_cast<EvalCustomerTime*>(child);
    const float value = ZorvParseFloat(token.c_str(), nullptr, true, 0.0f);
    if (time->mNumValues >= EvalCustomerTime::kMaxValues)
        throw ZorvException("Too many parameters for customer time.");
    time->mValues[time->mNumValues++] = value;
    return time;
}

// A customer kind's name gives a leaf with its customer number; any other name must match an
// earlier CustomerImage.
SmartPtr<EvalChance> LevelParser::ParseCustomerImageF(EvalChance* child, const ToloString& token, EvalChance*, int) {
    if (child != nullptr)
        throw ZorvException("You probably missed a comma in your image list.");
    const int number = GetCustomerImageByName(token);
    if (number >= 0) {
        SmartPtr<EvalCustomerImage> image = new EvalCustomerImage();
        image->mCustomerNum = number;
        return image;
    }
    EvalCustomerImage* named = Find(mEvalCustomerImages, token);
    if (named == nullptr)
        ThrowZorvException("Customer image not found: %s", token.c_str());
    return named;
}

SmartPtr<EvalChance> LevelParser::ParsePickNumF(EvalChance* child, const ToloString& token, EvalChance*, int) {
    if (child != nullptr)
        throw ZorvException("You probably missed a comma in your picknum list.");
    SmartPtr<EvalPickNum> count = new EvalPickNum();
    count->mValue = ZorvParseInt(token.c_str(), "PickNum parsing", true, 0);
    return count;
}

// The attributes are read before the child list. A "flair" attribute must name an earlier Flair.
// The item enters mEvalItems only after its text is parsed, so its own list cannot name it.
void LevelParser::ParseItem() {
    SmartPtr<EvalItem> item = new EvalItem();
    ParseEvalChance(item);
    const ToloString& flairId = mElement.GetString("flair");
    if (!flairId.empty()) {
        EvalFlair* flair = Find(mEvalFlairs, flairId);
        if (flair == nullptr)
            ThrowZorvException("Flair not found: %s", flairId.c_str());
        item->mFlair = flair;
    }
    mElement.GetBoolIfPresent("AllowPrune", item->mAllowPrune);
    mElement.GetBoolIfPresent("Secondary", item->mSecondary);
    mElement.GetBoolIfPresent("Prune", item->mPrune);
    mElement.GetBoolIfPresent("AllowRearrange", item->mAllowRearrange);
    mElement.GetBoolIfPresent("AllowGroup", item->mAllowGroup);
    ParseEval(item, &LevelParser::ParseItemF);
    // An id equal to a basic item type's name is refused, because ParseItemF would read that token
    // as the basic type and never find the named item.
    if (GetItemTypeByName(item->mId) != ItemType_None)
        ThrowZorvException("Item id already exists as basic type: %s", item->mId.c_str());
    if (!mEvalItems.emplace(item->mId, item).second)
        ThrowZorvException("Item id already exists: %s", item->mId.c_str());
    // Only items read while mRecordConfig is on can be found by config id in GetEvalItemByName.
    if (mRecordConfig)
        mConfigItems.push_back(item);
    EndElement();
}

void LevelParser::ParseFlair() {
    SmartPtr<EvalFlair> flair = new EvalFlair();
    ParseEvalChance(flair);
    ParseEval(flair, &LevelParser::ParseFlairF);
    if (!mEvalFlairs.emplace(flair->mId, flair).second)
        ThrowZorvException("Flair id already exists: %s", flair->mId.c_str());
    if (mRecordConfig)
        mConfigFlairs.push_back(flair);
    EndElement();
}

void LevelParser::ParseCustomer() {
    // An ignored customer skips its optional text and must then reach the end tag; nothing is
    // built or registered.
    if (mIgnoreCustomerXML) {
        bool more = NextElement();
        if (more && mElement.mType == XMLElement::TYPE_ELEMENT)
            more = NextElement();
        if (!more || mElement.mType != XMLElement::TYPE_END)
            ThrowUnexpectedElement(XMLElement::TYPE_END);
        return;
    }
    SmartPtr<EvalCustomer> customer = new EvalCustomer();
    ParseEvalChance(customer);
    // These update the running defaults, so a later customer without "wait" takes the last value
    // given: after wait="2000", the next customer also gets 2000.
    mElement.GetFloatIfPresent("wait", mCurWait);
    mElement.GetFloatIfPresent("decwait", mCurDecWait);
    const ToloString& image = mElement.GetString("image");
    if (!image.empty()) {
        // A kind name gives the number directly. -1 means no kind has that name, and the value
        // must then name an earlier CustomerImage.
        customer->mCustomerNum = GetCustomerImageByName(image);
        if (customer->mCustomerNum == -1) {
            EvalCustomerImage* looks = Find(mEvalCustomerImages, image);
            if (looks == nullptr)
                ThrowZorvException("Customer image not found: %s", image.c_str());
            customer->mImageNode = looks;
        }
    }
    const ToloString& time = mElement.GetString("time");
    if (!time.empty()) {
        EvalCustomerTime* patience = Find(mEvalCustomerTimes, time);
        if (patience == nullptr)
            ThrowZorvException("Customer time not found: %s", time.c_str());
        customer->mTimeNode = patience;
    }
    customer->mWait = mCurWait;
    customer->mDecWait = mCurDecWait;
    mElement.GetIntIfPresent("SpaceItemNum", customer->mSpaceItemNum);
    mElement.GetIntIfPresent("SpaceCustomerNum", customer->mSpaceCustomerNum);
    mElement.GetBoolIfPresent("SundaeShakeRestriction", customer->mSundaeShakeRestriction);
    mElement.GetBoolIfPresent("ShakeDrinkRestriction", customer->mShakeDrinkRestriction);
    mElement.GetBoolIfPresent("SideSnackRestriction", customer->mSideSnackRestriction);
    mElement.GetBoolIfPresent("SnackFlairRestriction", customer->mSnackFlairRestriction);
    mElement.GetBoolIfPresent("AllowWeirdOrders", customer->mAllowWeirdOrders);
    mElement.GetBoolIfPresent("SecondaryRequired", customer->mSecondaryRequired);

    if (!NextElement())
        ThrowUnexpectedElement(XMLElement::TYPE_END);
    // The child text is optional: a customer element that ends at once keeps no child list.
    if (mElement.mType == XMLElement::TYPE_ELEMENT) {
        const ToloString text = mElement.mValue;
        // mParseParent is saved and restored both on success and on a throw, so ParseCustomerF
        // copies properties from this customer only while its own list is parsed.
        EvalCustomer* const previous = EvalCustomer::mParseParent;
        EvalCustomer::mParseParent = customer;
        try {
            ParseEvalText(customer, text, &LevelParser::ParseCustomerF);
        } catch (...) {
            EvalCustomer::mParseParent = previous;
            throw;
        }
        EvalCustomer::mParseParent = previous;
        EndElement();
    } else if (mElement.mType != XMLElement::TYPE_END) {
        ThrowUnexpectedElement(XMLElement::TYPE_END);
    }
    // The customer is registered only after its list is parsed, so the list cannot name the
    // customer itself.
    if (!mEvalCustomers.emplace(customer->mId, customer).second)
        ThrowZorvException("Customer id already exists: %s", customer->mId.c_str());
}

void LevelParser::ParseCustomerTime() {
    SmartPtr<EvalCustomerTime> time = new EvalCustomerTime();
    ParseEvalChance(time);
    ParseEval(time, &LevelParser::ParseCustomerTimeF);
    if (!mEvalCustomerTimes.emplace(time->mId, time).second)
        ThrowZorvException("CustomerTime id already exists: %s", time->mId.c_str());
    EndElement();
}

void LevelParser::ParseCustomerImage() {
    SmartPtr<EvalCustomerImage> image = new EvalCustomerImage();
    ParseEvalChance(image);
    ParseEval(image, &LevelParser::ParseCustomerImageF);
    if (!mEvalCustomerImages.emplace(image->mId, image).second)
        ThrowZorvException("CustomerImage id already exists: %s", image->mId.c_str());
    EndElement();
}

void LevelParser::ParsePickNum() {
    SmartPtr<EvalPickNum> count = new EvalPickNum();
    ParseEvalChance(count);
    // Unlike the other elements, a PickNum is registered before its list is read.
    if (!mEvalPickNums.emplace(count->mId, count).second)
        ThrowZorvException("PickNum id already exists: %s", count->mId.c_str());
    ParseEval(count, &LevelParser::ParsePickNumF);
    EndElement();
}

// Both ids must name earlier items. Each id in the text, split on spaces and commas, is replaced
// throughout the parent's subtree.
void LevelParser::ParseReplaceItem() {
    const ToloString parentId = mElement.GetStringReq("parent");
    const ToloString newId = mElement.GetStringReq("new");
    NextElementReq(XMLElement::TYPE_ELEMENT);
    const ToloString text = mElement.mValue;
    EvalItem* parent = GetEvalItemByName(parentId, false);
    if (parent == nullptr)
        ThrowZorvException("Parent item not found: %s", parentId.c_str());
    EvalItem* newItem = GetEvalItemByName(newId, false);
    if (newItem == nullptr)
        ThrowZorvException("Parent item not found: %s", newId.c_str());
    size_t pos = 0;
    while (pos < text.size()) {
        // Runs of spaces and commas are skipped, so "A, B" yields "A" and then "B", and a blank
        // text replaces nothing.
        const size_t start = text.find_first_not_of(" ,", pos);
        if (start == ToloString::npos)
            break;
        const size_t end = text.find_first_of(" ,", start);
        const ToloString name = text.substr(start, end == ToloString::npos ? ToloString::npos : end - start);
        DoReplaceItem(parent, newItem, name);
        pos = end == ToloString::npos ? text.size() : end;
    }
    EndElement();
}

// A child whose id matches without letter case is swapped for newItem, and other children that
// have children are searched in turn. newItem's own subtree is never entered. Named subtrees are
// shared, so a swap inside one shows in every tree that uses it.
void LevelParser::DoReplaceItem(EvalChance* parent, EvalItem* newItem, const ToloString& id) {
    if (parent->mChildren.empty() || parent == newItem)
        return;
    for (EvalChance::EvalInfo& entry : parent->mChildren) {
        EvalChance* child = entry.mChance;
        if (child == newItem)
            continue;
        if (stricmp(child->mId.c_str(), id.c_str()) == 0) {
            // A tree that reached itself would evaluate forever.
            std::set<EvalChance*> seen;
            // If parent can already be reached from newItem, putting newItem under parent would
            // close a cycle, so the swap is refused.
            if (Reaches(newItem, parent, seen))
                ThrowZorvException("Replacement would make a loop: %s", newItem->mId.c_str());
            entry.mChance = newItem;
        } else if (!child->mChildren.empty()) {
            DoReplaceItem(child, newItem, id);
        }
    }
}

EvalItem* LevelParser::GetEvalItemByName(const ToloString& name, bool byConfigId) {
    if (!byConfigId)
        return Find(mEvalItems, name);
    // A config-id lookup is a linear scan in file order, and the first match wins; items read
    // without mRecordConfig are never found this way.
    for (EvalItem* item : mConfigItems)
        if (stricmp(item->mConfigId.c_str(), name.c_str()) == 0)
            return item;
    return nullptr;
}

EvalFlair* LevelParser::GetEvalFlairByName(const ToloString& name, bool byConfigId) {
    if (!byConfigId)
        return Find(mEvalFlairs, name);
    for (EvalFlair* flair : mConfigFlairs)
        if (stricmp(flair->mConfigId.c_str(), name.c_str()) == 0)
            return flair;
    return nullptr;
}

bool LevelParser::ItemHasActualFood(EvalItem* item, ItemCounterMap* map) {
    for (ItemType type : item->mIngredients)
        if (map->IsFood(type))
            return true;
    // Ingredients are checked first; with no food among them, the answer comes from the flair
    // tree.
    return FlairHasActualFood(item->mFlair, map);
}

bool LevelParser::FlairHasActualFood(EvalFlair* flair, ItemCounterMap* map) {
    if (flair == nullptr)
        return false;
    // A leaf flair counts as food only when it has a real type that the map calls food. A list
    // flair is food when any of its children is, checked recursively.
    if (flair->mChildren.empty()) {
        if (flair->mType == ItemType_None || flair->mType == EvalFlair::kNoFlair)
            return false;
        return map->IsFood(flair->mType);
    }
    for (const EvalChance::EvalInfo& entry : flair->mChildren)
        if (FlairHasActualFood(static_cast<EvalFlair*>(entry.mChance.get()), map))
            return true;
    return false;
}

} // namespace Tolo
