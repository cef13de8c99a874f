// The players deleted from the list, by number and name, kept for good in "deleted.dat"
// beside it. A deletion writes it before the list that leaves the player out, so it is the
// proof that files of his number still in the folder are the leftovers of a deletion cut
// short, and not of a player a damaged list lost; and it holds on to his number, so that no
// later player is given it, whatever files are left.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tolo {

class Buffer;
class DataSync;

class DeletedPlayers {
public:
    static constexpr const char* kFileName = "deleted.dat";
    // The format written; a higher one belongs to a newer program.
    static constexpr int32_t kFormat = 1;

    // Each deleted player's number and the name he had then.
    std::map<int32_t, std::string> mNames;

    // The file's bytes read in, whole: throws on a cut record, a negative count, a number
    // below 1 or given twice, or a byte left over. A newer program's file (a format at most
    // a few above kFormat) reads nothing and gives its format; otherwise 0.
    int32_t Parse(const Buffer& bytes);
    std::vector<unsigned char> Bytes() const;

    // What Read found wrong with the file, for the player to be told.
    struct ReadTrouble {
        enum class Kind {
            None,
            Damaged,  // damaged, or there but unreadable for a lasting reason: kept aside
            Newer,    // a newer program's: kept aside
            Unread,   // refused for a passing reason even when tried again: left as it is
            InTheWay, // damaged or newer, and could not be kept aside: left as it is
        };
        Kind mKind = Kind::None;
        // What was wrong, or the system's reason.
        std::string mReason;
        // Where it is kept (Damaged, Newer).
        std::string mKeptAs;
    };

    // The file of the folder: none when it is missing. A damaged or newer one is kept aside
    // (as ".bad" or ".v<format>") and reads as none; nullopt when it could be neither read
    // nor kept aside (refused for a passing reason, it is not even tried), and so must not be
    // written over. *trouble, when given, says what was found wrong.
    static std::optional<DeletedPlayers> Read(const std::string& folder, ReadTrouble* trouble = nullptr);
    // Replaces the file so that a crash mid-write leaves the previous one; false on failure,
    // with the system's reason in *error when given.
    bool Save(const std::string& folder, std::string* error = nullptr) const;

private:
    void SyncState(DataSync& sync);
};

} // namespace Tolo
