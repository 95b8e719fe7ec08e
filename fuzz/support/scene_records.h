// The scene records a reader built, forgotten once the blocks they live in are given back.
#pragma once

namespace fuzz {

void ForgetSceneRecords();

}  // namespace fuzz
