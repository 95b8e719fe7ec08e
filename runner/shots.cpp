#include "runner/shots.h"

#include "draw/frame_rect.h"
#include "draw/screen.h"
#include "input/input_device.h"
#include "machine/pc.h"
#include "movie/movie_player.h"

uint16_t triggerLatch[kMaxPlayers] = {};

int16_t ReadShot(int16_t player, ShotPos* shot) {
    shotFired = 0;
    int16_t x = 0, y = 0;
    if (!InputDevice.Trigger(&x, &y)) {
        triggerLatch[player] = 0;
        return 0;
    }
    if (triggerLatch[player] == 1) return 0;  // the same press, still held
    shotFired = 1;
    shot->x = x;
    shot->y = y;
    triggerLatch[player] = 1;
    return 1;
}

int16_t ReadWeaponDown(int16_t) { return InputDevice.WeaponDown() ? 1 : 0; }

NZone* FindRect(Zone* zone, const ShotPos* shot) {
    if (!zone) return nullptr;
    for (NZone* rect = zone->rects; rect; rect = rect->next) {
        if (rect->x1 < shot->x && shot->x < rect->x2 && rect->y1 < shot->y && shot->y < rect->y2)
            return rect;
    }
    return nullptr;
}

bool ZoneLive(const Zone* zone, uint32_t frame) {
    uint32_t step = uint32_t(MovieFrameStep);
    // A zone that starts within the first movie frame is live from frame number 0: the
    // widened bound would otherwise wrap round below 0 and shut the zone for good.
    uint32_t from = zone->firstFrame + 1 > step ? zone->firstFrame - step + 1 : 0;
    uint32_t to = zone->lastFrame + step - 1;
    return from <= frame && frame <= to;
}

NZone* FindZoneRect(Zone* first, uint32_t frame, Zone** hitZone, const ShotPos* shot) {
    for (Zone* zone = first; zone; zone = zone->next) {
        machine::Yield();  // a chain that leads back into itself must not stop the machine
        if (!ZoneLive(zone, frame)) continue;
        if (NZone* rect = FindRect(zone, shot)) {
            *hitZone = zone;
            return rect;
        }
    }
    return nullptr;
}

void DrawZoneRects(Zone* zone) {
    for (NZone* rect = zone ? zone->rects : nullptr; rect; rect = rect->next)
        FrameRect(rect->x1, rect->y1, rect->x2, rect->y2, 1, kScreenSegment);
}
