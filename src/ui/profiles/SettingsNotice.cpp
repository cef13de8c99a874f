/*
 * Turns the settings store's damage record into at most one notice, checking causes in a fixed
 * order. A refusal with an unread reason comes first, then a newer version, then damage; when none
 * applies, no notice is returned. In each case the backup text, which names the backup path, is
 * chosen when the settings were read from the backup, and the defaults text otherwise. The
 * ProfileDisk builders assemble the header and lines.
 */
#include "ui/profiles/SettingsNotice.h"

#include "ui/profiles/ProfileDisk.h"

namespace Tolo {

std::optional<ProfileNotice> SettingsNotice(ToloAppBase* app, const RegistryDamage& found) {
    // An unread reason is reported against mKeptAs. The backup path goes along only when the
    // backup was read, otherwise an empty string.
    if (!found.mUnreadReason.empty())
        return ProfileDisk::UnreadNotice(app, "SAVE_WHAT_SETTINGS", "The settings", "", found.mKeptAs,
                                         found.mUnreadReason, found.mFromBackup ? found.mBackupPath : std::string());
    // Any nonzero mNewerVersion counts as a newer version's file.
    if (found.mNewerVersion != 0)
        return found.mFromBackup
                   ? ProfileDisk::NewerNotice(app, "SETTINGS_NEWER_HEADER", "Settings of a Newer Version",
                                              "SETTINGS_NEWER_BACKUP_LINES",
                                              "The settings were saved by a newer version of the game, which this "
                                              "version cannot read, so they were read from their backup, as they "
                                              "were one save earlier:\n%s1",
                                              found.mBackupPath, "", found.mKeptAs, found.mKeptAside)
                   : ProfileDisk::NewerNotice(app, "SETTINGS_NEWER_HEADER", "Settings of a Newer Version",
                                              "SETTINGS_NEWER_LINES",
                                              "The settings were saved by a newer version of the game, which this "
                                              "version cannot read, and no backup of them could be read: they start "
                                              "again from their defaults.",
                                              "", "", found.mKeptAs, found.mKeptAside);
    // No damage, no newer version and no unread reason means nothing is told.
    if (found.mDamage == FileDamage::None)
        return std::nullopt;
    return found.mFromBackup
               ? ProfileDisk::DamageNotice(app, "SETTINGS_RESTORED_HEADER", "Settings Restored",
                                           "SETTINGS_RESTORED_LINES",
                                           "The settings could not be read, so they were read from their backup, as "
                                           "they were one save earlier:\n%s1",
                                           found.mBackupPath, "", found.mDamage, found.mKeptAs, found.mKeptAside)
               : ProfileDisk::DamageNotice(app, "SETTINGS_DAMAGED_HEADER", "Settings Damaged",
                                           "SETTINGS_DAMAGED_LINES",
                                           "The settings could not be read, and no backup of them could be read: "
                                           "they start again from their defaults.",
                                           "", "", found.mDamage, found.mKeptAs, found.mKeptAside);
}

} // namespace Tolo
