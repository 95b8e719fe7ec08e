// The scene file becomes linked records; these tests read the records the parser built.
#include <gtest/gtest.h>

#include <string>

#include "base/scramble.h"
#include "base/settings.h"
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "machine/pc.h"
#include "rules/game1/story_ops.h"
#include "rules/standard_ops.h"
#include "runner/menu_loop.h"
#include "runner/scene_loop.h"
#include "script/scene_lookup.h"
#include "script/scene_parser.h"
#include "script/scene_records.h"
#include "tests/support/engine_machine.h"

namespace {
using test_support::TempDir;

// Runs scene text through the real parser and checks the linked records it leaves in global lists.
// Parse writes the text to a file, starts a machine on that directory, clears the list heads and
// only then parses, so a test may call it repeatedly. Records are then reached by name through
// FindScene, FindZone and FindMsgGroupFirst, or by following their links. Settings that change how
// text is read, such as gunInUse and scrambledFiles, have to be set before Parse.
class SceneParser : public ::testing::Test {
protected:
    void Parse(const std::string& text) {
        dir_.Write("test.scn", text);
        test_support::MachineOn(dir_);
        // The lists of an earlier parse went with its machine.
        sceneList = startScene = nullptr;
        zoneList = globalZoneList = nullptr;
        msgGroupList = nullptr;
        ParseSceneFile("test.scn");
    }
    TempDir dir_;
};

TEST_F(SceneParser, SceneBlockFillsEveryFieldAndDefaultsTheRest) {
    // Scene1 names scene2, scene9 and zone1 before their blocks appear, so the links checked below
    // also depend on forward references being resolved.
    Parse("MSG greet hello 1 2 howdy 3 4 END\n"
          "SCENE scene1 10 200\n"
          "  NEXT scene2\n  ZONES zone1\n  PREOP PAUSE 42\n  SHOWMSG DEFAULT greet\n"
          "  INSOP SHOOTPAST scene9\n  SCNSCR DEFAULT 500\n  NXTSCN PICKBOTTLE\n  DIFF 3\n;\n"
          "SCENE scene2 200 300 ;\nSCENE scene9 1 2 ;\nZONE zone1 10 20 ;\n"
          "START scene1\nEND\n");
    Scene* s = FindScene("scene1", sceneList);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(startScene, s);
    EXPECT_EQ(s->firstFrame, 10u);
    EXPECT_EQ(s->lastFrame, 200u);
    EXPECT_EQ(s->next, FindScene("scene2", sceneList));
    EXPECT_EQ(s->zones, FindZone("zone1", zoneList));
    EXPECT_EQ(s->preop, &PreopPause);
    EXPECT_EQ(s->preopData.number, 42);
    EXPECT_EQ(s->insop, &InsopShootPast);
    // The argument stays the text "scene9" although a scene of that name exists; only fields such
    // as NEXT and ZONES become pointers to records.
    EXPECT_STREQ(s->insopData.text, "scene9");
    // Just the insop bit is set: PAUSE was given 42, a number, while SHOOTPAST was given a word.
    // The bits tell which member of each data union is valid.
    EXPECT_EQ(s->dataKinds, kInsopDataIsString);
    ASSERT_NE(s->msgGroup, nullptr);
    // "howdy" is the second message in the text but the head of the list, since each new message
    // goes in front.
    EXPECT_STREQ(s->msgGroup->text, "howdy");  // newest first
    EXPECT_EQ(s->msgGroup->first, 3);
    EXPECT_STREQ(s->msgGroup->next->text, "hello");
    EXPECT_EQ(s->scnscr, &ScnscrDefault);
    EXPECT_EQ(s->scnscrValue, 500);
    EXPECT_EQ(s->nxtscn, &NxtscnPickBottle);
    EXPECT_EQ(s->nxtfrm, &NextFrameDefault);
    EXPECT_EQ(s->wepdwn, &WepdwnReload);
    EXPECT_EQ(s->showmsg, &FrameNothing);
    EXPECT_EQ(s->diff, 3);
    // Without a DATA entry each slot is marked as not given, which differs from a slot holding the
    // number 0.
    for (int slot = 0; slot < kDataSlots; ++slot) EXPECT_EQ(s->dataKind[slot], kDataNotGiven);

    Scene* plain = FindScene("scene2", sceneList);
    EXPECT_EQ(plain->preop, &PreopDefault);
    EXPECT_EQ(plain->preopData.number, 0);
    EXPECT_EQ(plain->dataKinds, 0);
    EXPECT_EQ(plain->msgGroup, nullptr);
}

TEST_F(SceneParser, NamesMatchInAnyLetterCaseButNotOtherBytes) {
    Parse("SCENE Scene1 1 2 NEXT SCENE1 ;\nSCENE scene_1 1 2 ;\nstart sCeNe1\nend\n");
    Scene* s = FindScene("scene1", sceneList);
    ASSERT_NE(s, nullptr);
    // A scene may name itself as NEXT, even in other letter case: the name resolves to the record
    // whose block is still being read.
    EXPECT_EQ(s->next, s);
    EXPECT_EQ(startScene, s);
    // Letter case is ignored, but the underscore counts: scene_1 and scene1 are two records, and a
    // hyphen does not match an underscore.
    EXPECT_NE(FindScene("SCENE_1", sceneList), s);
    EXPECT_EQ(FindScene("scene-1", sceneList), nullptr);
}

TEST_F(SceneParser, ForwardReferencesCreateRecordsThatTheirBlocksFillIn) {
    Parse("SCENE scene1 1 2 NEXT scene2 ZONES zone1 ;\n"
          "ZONE zone1 5 6 NEXT zone2 ;\n"
          "ZONE zone2 7 8 RECT 1 2 3 4 scene3 0 NEWSCENE 0 ;\n"
          "SCENE scene2 3 4 ;\nSCENE scene3 5 6 ;\nSTART scene1\nEND\n");
    Zone* zone1 = FindZone("zone1", zoneList);
    Zone* zone2 = FindZone("zone2", zoneList);
    EXPECT_EQ(zone1->next, zone2);
    EXPECT_EQ(zone2->ptrfb, &PtrfbBulletHole);  // created by NEXT, DEFAULT from the start
    EXPECT_EQ(zone2->firstFrame, 7u);
    // The record first came into being through NEXT in scene1's block; its own block later fills
    // that same record with frames 3 and 4.
    EXPECT_EQ(FindScene("scene2", sceneList)->firstFrame, 3u);
    EXPECT_EQ(zone2->rects->scene, FindScene("scene3", sceneList));
}

TEST_F(SceneParser, RectanglesAreKeptNewestFirstWithTheirFields) {
    Parse("ZONE zone1 1 100 PTRFB SKULL\n"
          "  RECT 10 20 30 40 scene1 25 KILLMAN 7\n"
          "  RECT 15 25 35 45 scene1 -5 newscene 0\n;\n"
          "SCENE scene1 1 2 ZONES zone1 ;\nSTART scene1\nEND\n");
    Zone* zone = FindZone("zone1", zoneList);
    EXPECT_EQ(zone->ptrfb, &PtrfbSkull);
    // The rectangle written last heads the list, so code that walks it meets later rectangles
    // before earlier ones.
    NZone* later = zone->rects;
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->x1, 15);
    EXPECT_EQ(later->value, -5);
    // The op was written in lower case, so op names in a scene file are matched without regard to
    // case, as record names are.
    EXPECT_EQ(later->recthit, &RecthitNewScene);
    NZone* first = later->next;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x1, 10);
    EXPECT_EQ(first->y1, 20);
    EXPECT_EQ(first->x2, 30);
    EXPECT_EQ(first->y2, 40);
    EXPECT_EQ(first->value, 25);
    EXPECT_EQ(first->recthit, &RecthitKillMan);
    // The number after the op name goes to spare, while the one before it (25) goes to value.
    EXPECT_EQ(first->spare, 7);
    EXPECT_EQ(first->next, nullptr);
}

TEST_F(SceneParser, GunWidensRectanglesBy15) {
    // Set before Parse because the margin is added while the rectangle is read; the stored
    // coordinates are already the wide ones.
    gunCursor.gunInUse = 1;
    Parse("ZONE zone1 1 100 RECT 10 20 30 40 scene1 0 NEWSCENE 0 ;\n"
          "SCENE scene1 1 2 ;\nSTART scene1\nEND\n");
    NZone* r = FindZone("zone1", zoneList)->rects;
    // The low corner moves down by 15 and the high corner up: 10 becomes -5, 20 becomes 5, 30
    // becomes 45 and 40 becomes 55. The result is not clamped at 0, so the coordinates must stay
    // signed.
    EXPECT_EQ(r->x1, -5);
    EXPECT_EQ(r->y1, 5);
    EXPECT_EQ(r->x2, 45);
    EXPECT_EQ(r->y2, 55);
}

TEST_F(SceneParser, DataEndsAtAFullStopAndKeepsTheRemainingSlots) {
    Parse("SCENE scene1 1 2 DATA 1 two . ;\n"
          "SCENE scene2 1 2 DATA 1 2 3 4 5 6 7 8 ;\nSTART scene1\nEND\n");
    Scene* s = FindScene("scene1", sceneList);
    EXPECT_EQ(s->dataKind[0], kDataNumber);
    EXPECT_EQ(s->data[0].number, 1);
    EXPECT_EQ(s->dataKind[1], kDataString);
    EXPECT_STREQ(s->data[1].text, "two");
    // Slots 0 and 1 were filled before the full stop, so slots 2 to 7 must still read as not
    // given.
    for (int slot = 2; slot < kDataSlots; ++slot) EXPECT_EQ(s->dataKind[slot], kDataNotGiven);
    Scene* full = FindScene("scene2", sceneList);
    EXPECT_EQ(full->data[7].number, 8);  // eight values, then ";" ends the block
}

TEST_F(SceneParser, SecondSceneBlockDefinesTheSceneAfresh) {
    Parse("SCENE scene1 1 2 NEXT scene2 ZONES zone1 PREOP PAUSE text DATA 5 . DIFF 1 ;\n"
          "SCENE scene2 1 2 ;\nZONE zone1 1 2 ;\n"
          "SCENE SCENE1 30 40 ;\nSTART scene1\nEND\n");
    // SCENE1 matches scene1, so the name still leads to a single definition. What the second block
    // leaves out falls back to its default instead of surviving from the first.
    Scene* s = FindScene("scene1", sceneList);
    EXPECT_EQ(s->firstFrame, 30u);
    EXPECT_EQ(s->next, nullptr);
    EXPECT_EQ(s->zones, nullptr);
    EXPECT_EQ(s->preop, &PreopDefault);
    // The first block gave PAUSE a word, which set a string bit. Were that bit kept, the defaulted
    // preop data would be taken for text.
    EXPECT_EQ(s->dataKinds, 0);
    EXPECT_EQ(s->dataKind[0], kDataNotGiven);
    EXPECT_EQ(s->diff, 0);
}

TEST_F(SceneParser, SecondZoneBlockDropsTheRectanglesButKeepsItsOp) {
    Parse("ZONE zone1 1 2 PTRFB SKULL RECT 1 2 3 4 scene1 0 NEWSCENE 0 ;\n"
          "ZONE zone1 3 4 ;\nSCENE scene1 1 2 ;\nSTART scene1\nEND\n");
    Zone* zone = FindZone("zone1", zoneList);
    // Unlike a scene, a reopened zone is reset only in part: the frames become 3 and 4 and the
    // rectangle list is emptied, but the op set by PTRFB SKULL stays because the new block names
    // none.
    EXPECT_EQ(zone->firstFrame, 3u);
    EXPECT_EQ(zone->rects, nullptr);
    EXPECT_EQ(zone->ptrfb, &PtrfbSkull);
}

TEST_F(SceneParser, UnknownTokensInsideBlocksAreSkipped) {
    Parse("SCENE scene1 1 2 BOGUS NEXT scene2 ;\nSCENE scene2 1 2 ;\n"
          "ZONE zone1 1 2 WHAT ;\nSTART scene1\nEND\n");
    // Only the unknown word itself is passed over; NEXT, directly behind it, still takes effect.
    EXPECT_EQ(FindScene("scene1", sceneList)->next, FindScene("scene2", sceneList));
}

TEST_F(SceneParser, GlobalZonesGoToTheirOwnList) {
    Parse("GLOBAL MainMenu 1 2 PTRFB GLOBALHIT RECT 0 0 9 9 scene1 0 SHOTMENU 0 ;\n"
          "SCENE scene1 1 2 ;\nSTART scene1\nEND\n");
    // A GLOBAL block leaves the ordinary list untouched, so a search has to be given the right
    // list head.
    EXPECT_EQ(zoneList, nullptr);
    ASSERT_NE(FindZone("mainmenu", globalZoneList), nullptr);
    EXPECT_EQ(globalZoneList->ptrfb, &PtrfbNothing);
}

TEST_F(SceneParser, MessageGroupsReopenAndEndAtAnyWordBeginningWithEnd) {
    Parse("MSG g a 1 2 endmsg\nMSG G b 3 4 EnDiNg\n"
          "SCENE scene1 1 2 SHOWMSG DEFAULT g ;\nSTART scene1\nEND\n");
    // "g" and "G" name one group, so the second MSG adds to the first. Both endmsg and EnDiNg
    // close a block, hence the list is b, then a.
    MsgData* first = FindMsgGroupFirst("g");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->text, "b");
    EXPECT_STREQ(first->next->text, "a");
    EXPECT_EQ(first->next->next, nullptr);
}

TEST_F(SceneParser, NumbersAreReadFromTheStartOfATokenAndCarriageReturnsAreDropped) {
    Parse("SCENE scene1 +12x -7\r\n PREOP PAUSE -3abc INSOP PAUSE -x ;\r\nSTART scene1\r\nEND\r\n");
    Scene* s = FindScene("scene1", sceneList);
    // The leading sign is accepted and reading stops at the first byte that is no digit, so "+12x"
    // gives 12.
    EXPECT_EQ(s->firstFrame, 12u);
    // Frame numbers are unsigned 32-bit, so -7 wraps to 4294967289 and is not refused.
    EXPECT_EQ(s->lastFrame, uint32_t(-7));
    EXPECT_EQ(s->preopData.number, -3);
    // "-3abc" starts with a number and is stored as -3, but "-x" has no digit after its sign and
    // is therefore kept as text.
    EXPECT_STREQ(s->insopData.text, "-x");
    EXPECT_EQ(s->dataKinds, kInsopDataIsString);
}

TEST_F(SceneParser, TextEndsAtTheDosEndOfFileByte) {
    // The literal is split in two because B is a hex digit: written as one, "\x1aB" would be read
    // as a single escape.
    Parse("SCENE scene1 1 2 ;\nSTART scene1\nEND\n\x1a" "BOGUS");
    EXPECT_NE(startScene, nullptr);
}

TEST_F(SceneParser, LongestNamesAreAccepted) {
    // Exactly kMaxSceneName and kMaxZoneName characters, the upper limit itself, must come back
    // whole and not cut short.
    std::string scene(kMaxSceneName, 's');
    std::string zone(kMaxZoneName, 'z');
    Parse("ZONE " + zone + " 1 2 ;\nSCENE " + scene + " 1 2 ZONES " + zone + " ;\nSTART " + scene +
          "\nEND\n");
    ASSERT_NE(startScene, nullptr);
    EXPECT_EQ(std::string(startScene->name), scene);
    EXPECT_EQ(std::string(startScene->zones->name), zone);
}

// Only a chain that comes back round hangs a miss; joined chains and a loop that a later
// block undid are sound.
TEST_F(SceneParser, ChainsThatJoinOrLostTheirLoopAreAccepted) {
    // The first block of c closes the ring a, c, a. The second block of c has no NEXT, so it
    // clears that link, and both a and b then end at c.
    Parse("ZONE a 1 2 NEXT c ;\nZONE b 1 2 NEXT c ;\nZONE c 1 2 NEXT a ;\nZONE c 1 2 ;\n"
          "SCENE scene1 1 9 ZONES a ;\nSTART scene1\nEND\n");
    Zone* c = FindZone("c", zoneList);
    EXPECT_EQ(FindZone("a", zoneList)->next, c);
    EXPECT_EQ(FindZone("b", zoneList)->next, c);
    EXPECT_EQ(c->next, nullptr);
}

TEST_F(SceneParser, ScrambledFileReadsLikeThePlainOne) {
    std::string plain =
        "* a comment\nSCENE scene1 1 2 NEXT scene1 PREOP PAUSE hold\tDATA 9 . ;\nSTART scene1\nEND\n";
    std::string scrambled;
    // Line ends stay as they are and every other byte is scrambled, including the tab and the
    // comment line.
    for (char c : plain) scrambled += c == '\n' ? c : char(ScrambleByte(uint8_t(c)));
    scrambledFiles = 1;
    Parse(scrambled);
    Scene* s = FindScene("scene1", sceneList);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->next, s);
    EXPECT_STREQ(s->preopData.text, "hold");
    EXPECT_EQ(s->data[0].number, 9);
}

// Each record takes of the PC's memory its packed size there (far pointers of 4 bytes) with
// the heap's 4-byte header, in whole paragraphs; so do the names and text arguments.
TEST_F(SceneParser, RecordsTakeTheirSizeOnThePcInDosMemory) {
    // This is a global that another test sets to 1; plain text has to be read as plain whatever
    // order the tests run in.
    scrambledFiles = 0;
    const std::string base = "SCENE a 1 2 ;\n";
    const std::string end = "START a\nEND\n";
    const struct {
        const char* what;
        std::string more;
        // Each block is its size plus 4, rounded up to 16 bytes. A Scene is 114 + 4 = 118, so 8
        // paragraphs; a name of 13 is 17, so 2; a Zone is 28 + 4 = 32, exactly 2.
        uint16_t paragraphs;
    } kCases[] = {
        {"Scene of 114 bytes, name of 2", "SCENE b 1 2 ;\n", 8 + 1},
        {"a name of 13 bytes", "SCENE abcdefghijkl 1 2 ;\n", 8 + 2},
        {"Zone of 28", "ZONE z 1 2 ;\n", 2 + 1},
        {"NZone of 24 in it", "ZONE z 1 2 RECT 1 2 3 4 a 0 NEWSCENE 0 ;\n", 2 + 1 + 2},
        {"MsgDataList of 12, MsgData of 16", "MSG g t 1 2 END\n", 1 + 1 + 2 + 1},
        {"a text argument", "SCENE b 1 2 PREOP PAUSE hold ;\n", 8 + 1 + 1},
    };
    auto paragraphsTaken = [&](const std::string& text) {
        Parse(text);
        uint16_t largest = 0;
        // A request for 0xFFFF paragraphs is more than DOS can grant, so nothing is allocated and
        // the call reports the largest free block instead.
        machine::DosAllocMem(0xFFFF, &largest);
        return 0xFFFF - largest;  // the machine's whole arena is the same each time
    };
    const int baseTaken = paragraphsTaken(base + end);
    for (const auto& c : kCases) {
        // Subtracting the base text's use leaves the cost of the added records alone, because
        // scene a and its name appear in both parses.
        EXPECT_EQ(paragraphsTaken(base + c.more + end) - baseTaken, c.paragraphs) << c.what;
    }
}

}  // namespace
