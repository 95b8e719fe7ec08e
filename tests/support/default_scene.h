// A scene record with every op at the standard default, as a scene file that names none.
#pragma once
#include "rules/standard_ops.h"
#include "runner/scene_loop.h"
#include "script/scene_records.h"

namespace test_support {

inline void GiveDefaultOps(Scene& scene) {
    scene.preop = PreopDefault;
    scene.showmsg = FrameNothing;
    scene.insop = FrameNothing;
    scene.wepdwn = WepdwnReload;
    scene.scnscr = ScnscrDefault;
    scene.nxtfrm = NextFrameDefault;
    scene.nxtscn = NxtscnDefault;
}

}  // namespace test_support
