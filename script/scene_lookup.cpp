/*
 * Searches the linked lists of scenes, zones and message groups by name, and creates the scene and
 * zone records. New records go on the head of their list, so a walk meets the newest first.
 * Allocation does not look for an existing name, so callers must search before they allocate.
 */
#include "script/scene_lookup.h"

#include "base/fatal.h"
#include "script/op_table.h"
#include "script/scene_errors.h"
#include "script/scene_memory.h"
#include "script/scene_tokens.h"

Scene* sceneList = nullptr;
Zone* zoneList = nullptr;
Zone* globalZoneList = nullptr;
MsgDataList* msgGroupList = nullptr;
Scene* startScene = nullptr;

Scene* FindScene(const char* name, Scene* list) {
    for (; list; list = list->link) {
        if (NamesMatch(name, list->name)) return list;
    }
    return nullptr;
}

Zone* FindZone(const char* name, Zone* list) {
    for (; list; list = list->link) {
        if (NamesMatch(name, list->name)) return list;
    }
    return nullptr;
}

MsgDataList* FindMsgGroup(const char* name) {
    for (MsgDataList* group = msgGroupList; group; group = group->link) {
        if (NamesMatch(name, group->name)) return group;
    }
    return nullptr;
}

MsgData* FindMsgGroupFirst(const char* name) {
    MsgDataList* group = FindMsgGroup(name);
    // The parser pushes messages at the head, so a group that lists A and then B gives B here.
    return group ? group->first : nullptr;
}

Scene* AllocateScene(const char* name, Scene** list) {
    auto* scene = NewSceneRecord<Scene>("AllocateScene");
    scene->name = CopySceneText(name);
    scene->link = *list;
    *list = scene;
    return scene;
}

Zone* AllocateZone(const char* name, Zone** list) {
    auto* zone = NewSceneRecord<Zone>("AllocateZone");
    zone->name = CopySceneText(name);
    zone->ptrfb = FindOp("DEFAULT", kOpTables.ptrfb);
    // This throws before the zone is linked, so no zone joins the list without a ptrfb op.
    if (!zone->ptrfb) SceneError("Couldn't find default ptrfb function  line %d\n", lineNumber);
    zone->link = *list;
    *list = zone;
    return zone;
}
