// "data board-geometry [LAYOUT...]": where the board draws what it draws over the kitchen, as
// the game draws it: the seats of every count, the pictures of a seated customer of every
// kind (his portrait, order bubble, the dog's thought bubble, the patience widget) relative
// to his seat at one seat ("customers") and where he draws them in every seat of every count
// ("seated"), the interface bar of every mode, and for each layout given every station's
// pictures where it stands. The layout check reads it instead of copying the game's numbers.
#include "BoardWorld.h"
#include "BoxRecorder.h"
#include "DataCommandRows.h"
#include "ItemFileWorld.h"

#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/kitchen/Station.h"
#include "game/items/ItemCombiner.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/CoordParser.h"
#include "game/levels/GameMode.h"
#include "game/levels/LevelSettings.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <memory>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kMaxSeats = 4;
constexpr int kCustomerKinds = 22;
constexpr int kBoardWidth = 800;
constexpr int kBoardHeight = 600;

// The boxes one drawing makes on a board-sized scratch image.
template <class Draw>
Json Record(Draw draw) {
    Json boxes = Json::MakeArray();
    MemoryImage scratch;
    scratch.Create(kBoardWidth, kBoardHeight);
    BoxRecorder recorder(&scratch, "geometry", &boxes);
    Graphics g(&scratch);
    draw(&g);
    return boxes;
}

// A customer of the kind waiting in the seat with a one-line order (the dog's owner with the
// dog's line too), as he stands once seated.
SmartPtr<Customer> Seated(Board* board, CustomerSlot& seat, int kind) {
    SmartPtr<Customer> customer(new Customer());
    customer->mType = kind;
    customer->mBoard = board;
    customer->SetAngerTime(4000, 800);
    customer->AddToItemInfo(customer->mItems, SmartPtr<Item>(new Item(SmallCola)).get(), true, false);
    if (kind == Customer::kDogBagType)
        customer->AddToItemInfo(customer->mItems, SmartPtr<Item>(new Item(Treat)).get(), true, false);
    customer->CalcAnimInfo();
    customer->ArrangeItems();
    customer->mX = seat.mSeatX;
    customer->mY = seat.mSeatY;
    customer->mWalkTimer = 0;
    customer->mAge = 300;
    seat.mCustomer = customer;
    return customer;
}

Json SeatsJson(Board* board) {
    Json counts = Json::MakeObject();
    for (int n = 1; n <= kMaxSeats; ++n) {
        board->GenerateCustomerSlots(n);
        Json seats = Json::MakeArray();
        for (const CustomerSlot& slot : board->mCustomerSlots) {
            Json seat = Json::MakeArray();
            seat.Push(slot.mSeatX);
            seat.Push(slot.mSeatY);
            seats.Push(std::move(seat));
        }
        counts.Set(std::to_string(n), std::move(seats));
    }
    return counts;
}

// Per kind, what a seated customer draws: his portrait, then his order and patience widget.
Json CustomersJson(Board* board) {
    board->GenerateCustomerSlots(1);
    CustomerSlot& seat = board->mCustomerSlots.front();
    Json kinds = Json::MakeObject();
    for (int kind = 0; kind < kCustomerKinds; ++kind) {
        Seated(board, seat, kind);
        Json drawn = Json::MakeObject();
        Json place = Json::MakeArray();
        place.Push(seat.mSeatX);
        place.Push(seat.mSeatY);
        drawn.Set("seat", std::move(place));
        drawn.Set("customer", Record([&](Graphics* g) { seat.DrawCustomer(g); }));
        drawn.Set("order", Record([&](Graphics* g) { seat.DrawOrder(g); }));
        drawn.Set("patience", Record([&](Graphics* g) { seat.DrawBubbleBar(g); }));
        kinds.Set(std::to_string(kind), std::move(drawn));
        seat.mCustomer = SmartPtr<Customer>();
    }
    return kinds;
}

// Per seat count, per seat, per kind, what a seated customer draws where he sits: four seats
// stand their customers otherwise than fewer do (under their bubbles, the first clear of the
// window's edge), so each count's seats are drawn as that count lays them out.
Json SeatedJson(Board* board) {
    Json counts = Json::MakeObject();
    for (int n = 1; n <= kMaxSeats; ++n) {
        board->GenerateCustomerSlots(n);
        Json seats = Json::MakeArray();
        for (CustomerSlot& seat : board->mCustomerSlots) {
            Json kinds = Json::MakeObject();
            for (int kind = 0; kind < kCustomerKinds; ++kind) {
                Seated(board, seat, kind);
                Json drawn = Json::MakeObject();
                drawn.Set("customer", Record([&](Graphics* g) { seat.DrawCustomer(g); }));
                drawn.Set("order", Record([&](Graphics* g) { seat.DrawOrder(g); }));
                drawn.Set("patience", Record([&](Graphics* g) { seat.DrawBubbleBar(g); }));
                kinds.Set(std::to_string(kind), std::move(drawn));
                seat.mCustomer = SmartPtr<Customer>();
            }
            seats.Push(std::move(kinds));
        }
        counts.Set(std::to_string(n), std::move(seats));
    }
    return counts;
}

Json BarJson(Board* board) {
    Json modes = Json::MakeObject();
    const std::pair<const char*, int> names[] = {
        {"adventure", GameMode_Adventure}, {"challenge", GameMode_Challenge}, {"relax", GameMode_Relax}};
    for (const auto& [name, mode] : names) {
        board->mLevelSettings->mMode = mode;
        modes.Set(name, Record([&](Graphics* g) { board->DrawGoal(g); }));
    }
    board->mLevelSettings->mMode = GameMode_Adventure;
    return modes;
}

// Every station of the layout with its pictures, still and moving parts, where it stands.
bool LayoutJson(BoardWorld& world, const std::string& file, Json* out, std::string* error) {
    // Each layout from a clean slate, as each level starts: the ice cream tank and the shake
    // base are drawn for the layouts that have their machines only.
    gHaveIceCream = false;
    gHaveMilkShakeOrHotFudge = false;
    gIceCreamTrans = TPoint<int>(0, 0);
    gMilkShakeTrans = TPoint<int>(0, 0);
    if (world.ReadLayout(file, "", error) == nullptr) {
        *error = file + ": " + *error;
        return false;
    }
    Board* board = world.GetBoard();
    // The shared pictures (the ice cream tank, the shake base) are drawn with the room.
    Json shared = Record([&](Graphics* g) { board->DrawBackgroundImage(g, false); });
    Json stations = world.StationsJson([](Station* station, Json* entry) {
        entry->Set("boxes", Record([&](Graphics* g) {
                       station->DrawStaticBackground(g);
                       station->Draw(g);
                   }));
    });
    *out = Json::MakeObject();
    out->Set("stations", std::move(stations));
    out->Set("room", std::move(shared));
    return true;
}

} // namespace

bool RunBoardGeometry(const DataRequest& request, Json* out, std::string* error, int* status) {
    BoardWorld world;
    if (!world.LoadLevelResources(error, status))
        return false;
    ItemFileWorld items;
    if (!items.Load(error, status))
        return false;
    Board* board = world.GetBoard();
    *out = Json::MakeObject();
    Json window = Json::MakeArray();
    window.Push(kBoardWidth);
    window.Push(kBoardHeight);
    out->Set("window", std::move(window));
    out->Set("seats", SeatsJson(board));
    out->Set("customers", CustomersJson(board));
    out->Set("seated", SeatedJson(board));
    out->Set("bar", BarJson(board));
    Json layouts = Json::MakeObject();
    bool ok = true;
    for (const std::string& arg : request.mArgs) {
        Json layout;
        if (!LayoutJson(world, request.FilePath(arg), &layout, error)) {
            *status = kDataReadFailed;
            ok = false;
            break;
        }
        layouts.Set(arg, std::move(layout));
    }
    world.UnloadLevelResources();
    if (!ok)
        return false;
    out->Set("layouts", std::move(layouts));
    return true;
}

} // namespace Harness
} // namespace Tolo
