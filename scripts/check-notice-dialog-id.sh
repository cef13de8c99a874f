#!/usr/bin/env bash
# Fails when the profile notice's dialog id is also the id of another dialog. The notice
# opens over any screen, and a dialog found under its id would be taken for it (or closed in
# its place). Dialog ids are named constants: "k...Dialog = N" (the game's, in
# game/app/DialogIds.h), "k...DialogId = N" or the profile dialogs' "DLG_... = N". Usage: check-notice-dialog-id.sh [source root]
set -euo pipefail
src=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src"}
cd "$src"
notice=$(grep -oE 'DLG_NOTICE[[:space:]]*=[[:space:]]*[0-9]+' ui/profiles/ProfileMgr.h | grep -oE '[0-9]+$')
[ -n "$notice" ] || { echo "DLG_NOTICE not found in ui/profiles/ProfileMgr.h"; exit 1; }
ids=$(grep -rnE --include='*.h' --include='*.cpp' \
        '\b(k[A-Za-z]*Dialog(Id)?|DLG_[A-Z_]+)[[:space:]]*=[[:space:]]*[0-9]+\b' . |
      grep -v 'DLG_NOTICE' || true)
[ -n "$ids" ] || { echo "no dialog ids found under $src"; exit 1; }
clash=$(printf '%s\n' "$ids" | grep -E "=[[:space:]]*$notice\b" || true)
if [ -n "$clash" ]; then
  echo "the profile notice's dialog id $notice is taken by:"
  printf '%s\n' "$clash"
  exit 1
fi
echo "the profile notice's dialog id $notice is its own ($(printf '%s\n' "$ids" | wc -l) other dialog ids)"
