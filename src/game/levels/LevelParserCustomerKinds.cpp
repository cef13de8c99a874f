// The names customer files and level lists give the customer kinds. They are not the portraits'
// names ("Standard" wears IMAGE_CUSTOMER_RED), so the pairs are spelt out.
#include "game/levels/LevelParser.h"

#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {

struct CustomerKindName {
    const char* mName;
    int mPortraitId;
};

const CustomerKindName kCustomerKindNames[] = {
    {"Alien", IMAGE_CUSTOMER_ALIEN_ID},
    {"BizChick", IMAGE_CUSTOMER_BIZCHICK_ID},
    {"BizDude", IMAGE_CUSTOMER_BIZDUDE_ID},
    {"Clown", IMAGE_CUSTOMER_CLOWN_ID},
    {"Cowboy", IMAGE_CUSTOMER_COWBOY_ID},
    {"Cowgirl", IMAGE_CUSTOMER_COWGIRL_ID},
    {"Hippy", IMAGE_CUSTOMER_HIPPY_ID},
    {"MomAndKid", IMAGE_CUSTOMER_MOMANDKID_ID},
    {"Punk", IMAGE_CUSTOMER_PUNK_ID},
    {"Standard", IMAGE_CUSTOMER_RED_ID},
    {"SchoolGirls", IMAGE_CUSTOMER_SCHOOLGIRLS_ID},
    {"SoftballPlayer", IMAGE_CUSTOMER_SPORTSCHICK_ID},
    {"SportsFan", IMAGE_CUSTOMER_SPORTSFAN_ID},
    {"Sumo", IMAGE_CUSTOMER_SUMO_ID},
    {"Surfer", IMAGE_CUSTOMER_SURFER_ID},
    {"OldChap", IMAGE_CUSTOMER_OLDCHAP_ID},
    {"Mimic", IMAGE_CUSTOMER_MIMIC_ID},
    {"Skater", IMAGE_CUSTOMER_SKATER_ID},
    {"Annoying", IMAGE_CUSTOMER_ANNOYING_ID},
    {"Ninja", IMAGE_CUSTOMER_NINJA_ID},
    {"DogBag", IMAGE_CUSTOMER_DOGBAG_ID},
};

} // namespace

int LevelParser::GetCustomerImageByName(const ToloString& name) {
    for (const CustomerKindName& kind : kCustomerKindNames)
        if (stricmp(name.c_str(), kind.mName) == 0)
            return kind.mPortraitId - IMAGE_CUSTOMER_ALIEN_ID;
    return -1;
}

} // namespace Tolo
