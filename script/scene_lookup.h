// Finding and creating records by name.
#pragma once

#include "script/scene_records.h"

Scene* FindScene(const char* name, Scene* list);
Zone* FindZone(const char* name, Zone* list);
MsgDataList* FindMsgGroup(const char* name);
// The group's first message; null when the group is missing or empty.
MsgData* FindMsgGroupFirst(const char* name);

// A new record with only its name set (firstFrame 0, no links), pushed at the list's head.
Scene* AllocateScene(const char* name, Scene** list);
// Also takes the PTRFB DEFAULT op.
Zone* AllocateZone(const char* name, Zone** list);
