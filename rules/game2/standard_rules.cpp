/*
 * Supplies the shared ops with this game's shoot-out settings, its reload size and its skull
 * prize.
 */
#include "rules/game_definition.h"

#include "runner/runner_globals.h"

namespace {

constexpr int16_t kSkullBonus = 1000;

int16_t FullLoad() { return 6; }

// Sets the ammunition rather than adding to it: 3 rounds or 11 both become 12, twice FullLoad.
void SkullPrize(int16_t player) {
    ammo[player] = 12;
    score[player] = int16_t(score[player] + kSkullBonus);
}

}  // namespace

const StandardRules kStandardRules = {
    .TownFor = nullptr,
    .shootPastNeedsLives = true,
    .shootPastOpensAsPending = false,
    .shootoutOpenFlags = 0,
    .drawShootoutOpenFlags = 3,
    .emptyGunBeforeDraw = true,
    .notesHolsterShown = true,
    .shootoutX = 55,
    .shootoutY = 190,
    .FullLoad = FullLoad,
    .SkullPrize = SkullPrize,
};
