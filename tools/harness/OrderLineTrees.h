// The order lines the customer files' item trees can give, composed as the game composes them,
// for the data rows that draw or count them ("data order-lines", "data order-counts").
#pragma once

#include "core/SmartPtr.h"

#include <map>
#include <string>

namespace Tolo {

class Item;

namespace Harness {

// What an order line shows: its type and, for a dish, its parts, each as its own key.
std::string OrderLineKey(Item* item);

// Every line the file's item trees give over the seeds, under each meal's define and none,
// by key, first come first kept, with the id of the tree that gave it. False with the
// reader's error and kDataReadFailed.
bool CollectOrderLines(const std::string& file, int seeds, std::map<std::string, SmartPtr<Item>>* lines,
                       std::map<std::string, std::string>* trees, std::string* error, int* status);

// How many of each line (by key) one order of the file's customers asks at most, over the
// seeds, under each meal's define and none: equal items an order groups into one line of
// several. False with the reader's error and kDataReadFailed.
bool CollectLineCounts(const std::string& file, int seeds, std::map<std::string, int>* most, std::string* error,
                       int* status);

} // namespace Harness
} // namespace Tolo
