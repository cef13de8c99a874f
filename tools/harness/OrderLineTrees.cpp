/*
 * Reads a customer file once with no define and once under each meal define, then evaluates its
 * item trees or its customers for seeds 1 to N. Before each evaluation all three random generators
 * are reseeded, so a given seed always produces the same draws. Results are merged by OrderLineKey
 * across every pass. Any reader or evaluation error stops the whole collection at once, reported
 * with kDataReadFailed.
 */
#include "OrderLineTrees.h"

#include "DataCommandRows.h"

#include "core/MTRand.h"
#include "core/ZorvException.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"
#include "game/levels/LevelParser.h"

#include <algorithm>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

// The meal sections the customer files set apart; items outside them are read every time.
const char* const kDefines[] = {"", "Breakfast", "Lunch", "Dinner", "All"};

// gRand2 is seeded with the seed times 7919, so its stream differs from gRand's: seed 2 gives
// gRand 2, gRand2 15838 and SRand 2.
void Seed(int seed) {
    gRand.SRand(static_cast<unsigned long>(seed));
    gRand2.SRand(static_cast<unsigned long>(seed) * 7919UL);
    SRand(static_cast<unsigned long>(seed));
}

// An empty define adds nothing; on failure the reader's error and kDataReadFailed are written out.
bool Parse(LevelParser* parser, const std::string& file, const char* define, std::string* error, int* status) {
    if (*define != '\0')
        parser->AddDefine(define);
    if (parser->Parse(file))
        return true;
    *error = parser->GetError();
    *status = kDataReadFailed;
    return false;
}

} // namespace

// A dish's key holds its parts' keys, built recursively, in parentheses and separated by spaces: a
// dish A holding B and a dish C of D gives "A(B C(D))".
std::string OrderLineKey(Item* item) {
    const char* name = GetItemTypeName(item->mType);
    std::string key = name != nullptr && *name != '\0' ? name : std::to_string(static_cast<int>(item->mType));
    if (item->IsComplex()) {
        key += "(";
        bool first = true;
        for (Item* part : static_cast<ComplexItem*>(item)->mItems) {
            key += (first ? "" : " ") + OrderLineKey(part);
            first = false;
        }
        key += ")";
    }
    return key;
}

bool CollectOrderLines(const std::string& file, int seeds, std::map<std::string, SmartPtr<Item>>* lines,
                       std::map<std::string, std::string>* trees, std::string* error, int* status) {
    // A new parser for each define, so a define added on one pass is not applied to the next.
    for (const char* define : kDefines) {
        LevelParser parser;
        if (!Parse(&parser, file, define, error, status))
            return false;
        for (const auto& entry : parser.mEvalItems) {
            for (int seed = 1; seed <= seeds; ++seed) {
                Seed(seed);
                std::vector<SmartPtr<Item>> made;
                try {
                    // The first exception ends the collection; lines found before it stay in the
                    // maps.
                    entry.second->Eval(made);
                } catch (const ZorvException& e) {
                    *error = file + ": " + entry.second->mId + ": " + e.mMessage;
                    *status = kDataReadFailed;
                    return false;
                }
                for (const SmartPtr<Item>& item : made) {
                    if (!item)
                        continue;
                    const std::string key = OrderLineKey(item);
                    // emplace keeps the first item found for a key, and the tree id is written
                    // only then, so later trees giving the same line never replace it.
                    if (lines->emplace(key, item).second)
                        (*trees)[key] = entry.second->mId;
                }
            }
        }
    }
    return true;
}

bool CollectLineCounts(const std::string& file, int seeds, std::map<std::string, int>* most, std::string* error,
                       int* status) {
    for (const char* define : kDefines) {
        LevelParser parser;
        if (!Parse(&parser, file, define, error, status))
            return false;
        for (const auto& entry : parser.mEvalCustomers) {
            for (int seed = 1; seed <= seeds; ++seed) {
                Seed(seed);
                std::vector<SmartPtr<Customer>> customers;
                try {
                    entry.second->Eval(customers);
                } catch (const ZorvException& e) {
                    *error = file + ": " + entry.second->mId + ": " + e.mMessage;
                    *status = kDataReadFailed;
                    return false;
                }
                for (const SmartPtr<Customer>& customer : customers)
                    for (int order = 0; order < 2; ++order)
                        for (int line = 0; line < customer->GetNumUniqueItems(order); ++line) {
                            int& count = (*most)[OrderLineKey(customer->GetItemByIndex(line, order))];
                            // operator[] starts a new key at 0, and the maximum is kept over
                            // customers, seeds and defines: duplicate counts of 2, 3 and 1 leave
                            // 3.
                            count = std::max(count, customer->GetNumDupsByIndex(line, order));
                        }
            }
        }
    }
    return true;
}

} // namespace Harness
} // namespace Tolo
