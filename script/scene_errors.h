// Fatal errors of the scene file: the first game says what is wrong, the second only that
// the data is corrupt.
#pragma once

[[noreturn]] void SceneError(const char* format, ...) __attribute__((format(printf, 1, 2)));
