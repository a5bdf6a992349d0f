// Leak-checker suppressions for this test program (read only by sanitizer builds): fontconfig
// keeps two small allocations of its default configuration unreachable for the process's life.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
