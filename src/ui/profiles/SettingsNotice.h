// What the player is told of a settings file that did not load whole.
#pragma once

#include "core/ToloRegistry.h"
#include "ui/profiles/ProfileNotice.h"

#include <optional>

namespace Tolo {

class ToloAppBase;

// The notice of what the settings store's open found (see TakeRegistryDamage): a damaged file,
// a newer version's, or one refused for a passing reason, and what was read in its place;
// none when the file loaded whole or was not there.
std::optional<ProfileNotice> SettingsNotice(ToloAppBase* app, const RegistryDamage& found);

} // namespace Tolo
