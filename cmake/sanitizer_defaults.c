// Built into every program of a sanitizer build. A report stops the program with a signal,
// so that no test takes it for the exit status of a fatal error or of a normal end. The
// leak inside the system's D-Bus library, which SDL starts, is none of ours, and saying that
// it was passed over would be taken for the program's own standard error.
const char* __asan_default_options(void) { return "abort_on_error=1"; }
const char* __lsan_default_options(void) { return "print_suppressions=0"; }
const char* __ubsan_default_options(void) { return "abort_on_error=1:print_stacktrace=1"; }
const char* __lsan_default_suppressions(void) { return "leak:libdbus-1.so\n"; }
