// Sanitizer suppressions for this test program (read only by sanitizer builds), all inside
// libraries that are not instrumented: fontconfig keeps two small allocations of its default
// configuration unreachable for the process's life, and Mesa's llvmpipe threads synchronise in
// ways the race detector cannot see.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:swrast_dri.so\n"
           "race:swrast_dri.so\n";
}
