/*
 * Supplies the first game's texts and switches as one constant table; noMemoryFormat must keep its
 * single %s.
 */
#include "rules/game_definition.h"

const GameTexts kGameTexts = {
    .titleLine = "Duskrider Version 2.00",
    .bannerLine = "Copyright (C) Corvanta",
    .closingName = "Duskrider I",
    .makerName = "Corvanta",
    .configFileName = "DUSKRA.CFG",
    .readsCommandLine = true,
    .noMemoryFormat = "Not enough Memory to run program, %s\n",
    .detailedSceneMessages = true,
};
