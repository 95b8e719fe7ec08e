/*
 * Holds the game's fixed wording and configuration file name in one constant; the menu rules print
 * makerName when the start scene is missing.
 */
#include "rules/game_definition.h"

const GameTexts kGameTexts = {
    .titleLine = "Duskrider II Version 2.0",
    .bannerLine = "Copyright (C) Corvanta",
    .closingName = "Duskrider II",
    .makerName = "Corvanta",
    .configFileName = "DUSKRA2.CFG",
    .readsCommandLine = false,
    .noMemoryFormat = "Not enough Memory to run program\n",
    .detailedSceneMessages = false,
};
