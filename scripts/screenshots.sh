#!/usr/bin/env bash
# Makes the pictures under docs/screenshots with the game's screenshot command (needs xvfb-run
# and python3): a fresh game, the first serving, and a full restaurant with its waiters, each at
# 1280x720 and in portrait at 720x1280; then the scene's small effects at 1280x720 (the gate, a
# tutorial arrow and its edge image, the waiter panel's finger, an offer's rays, the fountain).
# Usage: scripts/screenshots.sh [path/to/restaurant]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/restaurant}
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# Writes a saved-progress file: "fresh" (nothing), "full" (every area, four waiters, the
# tutorial done, some money), "tables" (the tutorial done, the grill and two tables),
# "burger-step" (the tutorial at its second "Pick up burger" step: the grill's arrow is up) or
# "manager" (the manager office open and nobody hired yet, so its panel shows the finger).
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
unlocked = {"tables": ["BurgerUnlocked", "Table1Unlocked", "Table2Unlocked"],
            "burger-step": ["BurgerUnlocked", "Table1Unlocked", "CashCounterUnlocked"],
            "manager": ["BurgerUnlocked", "Table1Unlocked", "Table2Unlocked",
                        "CashCounterUnlocked", "HRUnlocked"]}
for k in unlocked.get(kind, []):
    keys[k] = "true"
if kind in ("tables", "manager"):
    keys.update({"TutorialState": 12, "IsTutorialComplete": "true",
                 "Virtual_Currency": 300 if kind == "tables" else 600})
if kind == "burger-step":
    keys.update({"TutorialState": 11, "Virtual_Currency": 100})
for k, v in keys.items():
    db.execute("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", (k, v))
db.commit()
PY
}

# Writes a services settings file with the given interstitial and rewarded ad unit ids (an
# empty id switches that format off); the banner stays, as in the other pictures.
make_services() {
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
path, interstitial, rewarded = sys.argv[1:4]
json.dump({"sdkKey": "S" * 86, "androidInterstitialId": interstitial,
           "androidRewardedId": rewarded, "androidBannerId": "shotsBanner",
           "iosInterstialId": interstitial, "iosRewardedId": rewarded,
           "iosBannerId": "shotsBanner", "attributionDevKey": "ScreenShotsDevKey00000",
           "storeId": "1234567890", "debug": False}, open(path, "w"))
PY
}
# Without rewarded videos the offline-income offer, which waits for one, never opens.
make_services "$tmp/no-videos.json" "" ""
# Videos but no interstitials: offers open and no full-screen ad covers them.
make_services "$tmp/no-interstitials.json" "" "shotsRewarded"

# inputs NAME JSON: writes an inputs script and prints its path.
inputs() {
  printf '%s\n' "$2" >"$tmp/$1.inputs.json"
  echo "$tmp/$1.inputs.json"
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

# The effects; the frame counts (50 a second) pick moments where each one shows clearly.
# A customer walks through the swung-open gate wings while the cook waits just inside.
shoot effects-gate 1280x720 155 tables --services "$tmp/no-videos.json" --inputs "$(inputs gate \
  '{"steps": [{"walkTo": "Tutorial/DoorIndicator"}, {"hold": [0.7, 0.7], "seconds": 0.5}]}')"
# The grill's arrow is out of view above: its edge image sits on the top edge.
shoot effects-edge-pointer 1280x720 300 burger-step --services "$tmp/no-videos.json" \
  --inputs "$(inputs edge '{"steps": [{"hold": [-1, 0], "seconds": 1.6}]}')"
# Beside the grill the arrow itself bobs above it and the edge image is gone.
shoot effects-arrow 1280x720 420 burger-step --services "$tmp/no-videos.json" \
  --inputs "$(inputs arrow '{"steps": [{"hold": [-0.35, 1], "seconds": 8}]}')"
# In the manager office before the first hire the panel's finger pulses on the hire button.
shoot effects-finger 1280x720 500 manager --services "$tmp/no-videos.json" \
  --inputs "$(inputs finger '{"steps": [{"walkTo": "Offices/ManagerOffice/PanelZone"}]}')"
# The money stack pickup comes out at 90 s; stepping on it opens its offer with the rays.
shoot effects-offer-rays 1280x720 4750 tables --services "$tmp/no-interstitials.json" \
  --inputs "$(inputs offer '{"steps": [{"wait": 3}, {"click": "OkButton"}, {"wait": 89},
    {"walkTo": "MoneyStackPickup"}]}')"
# The new land's fountain blowing bubbles, the cook just south-east of it.
shoot effects-fountain 1280x720 900 full --services "$tmp/no-videos.json" --inputs "$(inputs \
  fountain '{"steps": [{"walkTo": "NewLandUnlockPoint"}, {"hold": [-1, -0.45], "seconds": 1.6}]}')"
