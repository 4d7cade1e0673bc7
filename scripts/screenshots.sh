#!/usr/bin/env bash
# Makes the pictures under docs/screenshots with the game's screenshot command (needs xvfb-run
# and python3): a fresh game, the first serving, and a full restaurant with its waiters, each at
# 1280x720 and in portrait at 720x1280. Usage: scripts/screenshots.sh [path/to/restaurant]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/restaurant}
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# Writes a saved-progress file: "fresh" (nothing) or "full" (every area, four waiters, the
# tutorial done, some money).
make_save() {
  python3 - "$1" "$2" <<'PY'
import sqlite3, sys
path, kind = sys.argv[1], sys.argv[2]
db = sqlite3.connect(path)
db.execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
keys = {}
if kind == "full":
    for k in ["BurgerUnlocked", "FriesUnlocked", "CokeUnlocked", "SpecialTableUnlocked",
              "CashCounterUnlocked", "HRUnlocked", "UpgradeUnlocked", "DriveThrowUnlocked",
              "DeliverLandUnlocked", "DeliverTable2Unlocked", "NewLandUnlocked"]:
        keys[k] = "true"
    for i in range(1, 8):
        keys["Table%dUnlocked" % i] = "true"
    keys.update({"TutorialState": 12, "IsTutorialComplete": "true", "WaiterCount": 4,
                 "Virtual_Currency": 2500})
for k, v in keys.items():
    db.execute("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", (k, v))
db.commit()
PY
}

# shoot NAME SIZE FRAMES SAVE-KIND [extra options]
shoot() {
  local name=$1 size=$2 frames=$3 kind=$4
  shift 4
  make_save "$tmp/$name.db" "$kind"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --seed 3 \
    --save "$tmp/$name.db" --screenshot "$out/$name.png" --size "$size" --frames "$frames" "$@" \
    >"$tmp/$name.log" 2>&1 || { cat "$tmp/$name.log"; exit 1; }
  rm -f "$out/$name.json"
  echo "$out/$name.png"
}

for size in 1280x720 720x1280; do
  shoot "fresh-$size" "$size" 150 fresh
  shoot "first-serving-$size" "$size" 2150 fresh --autoplay
  shoot "full-restaurant-$size" "$size" 1500 full --autoplay
done
